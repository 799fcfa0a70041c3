// Any command line, on any Windows family: the entry and the dispatcher must end normally, with
// at most one message box, and never take the resident path for anything but "" or "/hide".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "entry/entry.h"
#include "platform/probes.h"
#include "platform/sim/sim_platform.h"

namespace {
class NoLock : public nf::LockScreen {
public:
    void Show() override {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    nf::sim::SimPlatform os(static_cast<nf::sim::WinVersion>(data[0] % 8));
    os.suspendAllowed = data[0] & 0x10;
    os.hibernateAllowed = data[0] & 0x20;
    if (data[0] & 0x40)
        os.SetString(nf::kHkeyLocalMachine, "Software\\Korvane\\Nightfall\\Options", "Password9x",
                     "d");
    NoLock lock;
    nf::Context ctx{os, {}, &lock};
    std::string arguments(reinterpret_cast<const char*>(data + 1), size - 1);
    nf::EntryResult result = nf::ProgramEntry(ctx, nf::ArgumentsOf("nightfall.exe " + arguments));
    std::string args = nf::ArgumentsOf("nightfall.exe " + arguments);
    bool resident = args.empty() || nf::ToUpper(args) == "/HIDE";
    if ((result == nf::EntryResult::RunResident) != resident) std::abort();
    if (os.shown.size() > 1 || os.openKeyCount() != 0) std::abort();
    return 0;
}
