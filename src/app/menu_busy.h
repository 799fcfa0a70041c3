// MenuBusy, set for as long as a guard lives: a dialog, a question, an action or the options
// window is in progress. The guard puts back the value it found on every way out, so a request
// nested inside another (a hot key pressed while a question is open) does not clear the flag
// under the outer one.
#pragma once

#include "app/context.h"

namespace nf {

// Sets a flag for its own life and puts back the value it found.
class ScopedFlag {
public:
    explicit ScopedFlag(bool& flag) : flag_(flag), previous_(flag) { flag_ = true; }
    ~ScopedFlag() { flag_ = previous_; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& flag_;
    bool previous_;
};

class MenuBusyGuard : public ScopedFlag {
public:
    explicit MenuBusyGuard(ProcessState& state) : ScopedFlag(state.MenuBusy) {}
};

}  // namespace nf
