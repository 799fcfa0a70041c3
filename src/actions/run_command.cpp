/*
 * Runs the command set before an action in one of two ways: handed to the shell and left running,
 * or started as a child process whose end is waited for before its handles are closed.
 */
#include "actions/run_command.h"

namespace nf {

void RunCommandNoWait(ShellApi& shell, const std::string& file, const std::string& parameters) {
    constexpr int kShowNormal = 1;
    shell.ShellExecute(0, "Open", file, parameters, "", kShowNormal);
}

void RunCommandAndWait(ProcessApi& process, const std::string& commandLine,
                       std::int32_t timeoutSeconds) {
    constexpr std::uint32_t kNormalPriorityClass = 0x20;
    Handle child = 0, thread = 0;
    process.CreateProcess(commandLine, true, kNormalPriorityClass, child, thread);
    // For example, 30 seconds gives a 30000 ms wait, while 0 or a negative value waits without
    // limit.
    std::uint32_t limit =
        timeoutSeconds > 0 ? static_cast<std::uint32_t>(timeoutSeconds) * 1000u : kInfinite;
    // A command that never started leaves null handles: nothing to wait for.
    if (child != 0) process.WaitForSingleObject(child, limit);
    if (child != 0) process.CloseHandle(child);
    if (thread != 0) process.CloseHandle(thread);
}

}  // namespace nf
