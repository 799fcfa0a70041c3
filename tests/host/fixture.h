// A simulated Windows with its window kit and a fresh process state for each test. Any message
// box the test did not script, or a scripted box that never came, fails the test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/context.h"
#include "platform/sim/sim_platform.h"
#include "ui/sim/sim_window_kit.h"

namespace nf::test {

class RecordingLockScreen : public LockScreen {
public:
    void Show() override { ++shown; }
    int shown = 0;
};

class SimTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (const auto& box : os.unexpected) ADD_FAILURE() << box;
        for (const auto& box : os.script) ADD_FAILURE() << "box never shown: " << box.text;
        EXPECT_EQ(os.openKeyCount(), 0u) << "a registry key was left open";
    }
    // The recorded calls from the given prefix on, e.g. only ExitWindowsEx calls.
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& c : os.calls)
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }

    sim::SimPlatform os;
    sim::SimWindowKit kit{os};
    RecordingLockScreen lockScreen;
    Context ctx{os, {}, &lockScreen, &kit};
};

}  // namespace nf::test
