#include "actions/run_command.h"

namespace nf {

void RunCommandNoWait(Platform& os, const std::string& file, const std::string& parameters) {
    constexpr int kShowNormal = 1;
    os.ShellExecute(0, "Open", file, parameters, "", kShowNormal);
}

void RunCommandAndWait(Platform& os, const std::string& commandLine, std::int32_t timeoutSeconds) {
    constexpr std::uint32_t kNormalPriorityClass = 0x20;
    Handle process = 0, thread = 0;
    os.CreateProcess(commandLine, true, kNormalPriorityClass, process, thread);
    std::uint32_t limit =
        timeoutSeconds > 0 ? static_cast<std::uint32_t>(timeoutSeconds) * 1000u : kInfinite;
    // A command that never started leaves null handles: nothing to wait for.
    if (process != 0) os.WaitForSingleObject(process, limit);
    if (process != 0) os.CloseHandle(process);
    if (thread != 0) os.CloseHandle(thread);
}

}  // namespace nf
