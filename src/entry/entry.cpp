#include "entry/entry.h"

#include "actions/catalogue.h"
#include "actions/perform.h"
#include "actions/refusals.h"
#include "app/texts.h"
#include "mainwindow/main_window_class.h"
#include "platform/probes.h"
#include "settings/layout.h"

namespace nf {

namespace {

// Compared in this order; the first whole-text match wins.
constexpr ActionIndex kSwitchOrder[] = {
    kShutDown,       kRestart,       kLogOff,     kLockWorkstation, kHibernate,
    kForceHibernate, kPowerOff,      kStandby,    kForceStandby,    kForceShutDown,
    kForceRestart,   kForcePowerOff, kForceLogOff};

void ActionSwitch(Context& ctx, int index) {
    ctx.state.Is9x = IsWin95(ctx.process) || IsWin98OrMe(ctx.process);
    if (index == kLockWorkstation && ctx.state.Is9x)
        ctx.state.lockDigest = ReadText(ctx.os, sv::Password9x);
    if (LockNeedsPassword(ctx.state, index, ctx.state.lockDigest)) {
        ctx.windows.MessageBox(kLockPasswordMissing, kMbIconWarning, kShortTitle);
        return;
    }
    if (RefusePowerAction(ctx, index)) return;
    PerformAction(ctx, index);
}

void ShowResidentCopy(Context& ctx) {
    std::int32_t stored = ReadNumber(ctx.os, sv::Hwnd);
    if (stored <= 0) return;
    // Only a live main window of this program: the value may be stale after a crash, and the
    // handle may since belong to another program's window.
    auto window = static_cast<Handle>(static_cast<std::uint32_t>(stored));
    if (!ctx.windows.IsWindow(window) || ctx.windows.GetClassName(window) != kMainWindowClass)
        return;
    ctx.windows.PostMessage(window, kWmShowWindow, 1, 0);
}

}  // namespace

std::string ArgumentsOf(const std::string& commandLine) {
    auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t i = 0;
    if (!commandLine.empty() && commandLine[0] == '"') {
        auto close = commandLine.find('"', 1);
        i = close == std::string::npos ? commandLine.size() : close + 1;
    } else {
        while (i < commandLine.size() && !isBlank(commandLine[i])) ++i;
    }
    if (i < commandLine.size() && isBlank(commandLine[i])) ++i;  // the separator
    return commandLine.substr(i);
}

EntryResult ProgramEntry(Context& ctx, const std::string& arguments) {
    bool hide = ToUpper(arguments) == "/HIDE";
    if (!arguments.empty() && !hide) {
        DispatchSwitch(ctx, TrimBlanks(arguments));
        return EntryResult::Exit;
    }
    if (!IsFirstInstance(ctx.process, std::string(kMutexName))) return EntryResult::Exit;
    if (hide) ctx.state.HiddenMode = true;
    return EntryResult::RunResident;
}

bool IsFirstInstance(ProcessApi& process, const std::string& name) {
    std::uint32_t lastError = 0;
    Handle mutex = process.CreateMutex(true, name, lastError);
    if (lastError == kErrorAlreadyExists) {
        if (mutex != 0) process.CloseHandle(mutex);
        return false;
    }
    return true;  // the handle stays open for the life of the process
}

void DispatchSwitch(Context& ctx, const std::string& text) {
    // The version is asked for only by a switch that acts, and the power facts only by one that
    // suspends (its refusal asks): the usage box and the other switches show without loading the
    // power library.
    std::string upper = ToUpper(text);
    for (ActionIndex index : kSwitchOrder) {
        if (upper == ToUpper(std::string(kActions[index].switchText))) {
            ActionSwitch(ctx, index);
            return;
        }
    }
    if (upper == "/RESETPASSWORD") {
        WriteFlag(ctx.os, sv::UsePassword, false);
        ctx.windows.MessageBox("Password has been reset.", kMbOk, kAppTitle);
    } else if (upper == "/SHOW") {
        ShowResidentCopy(ctx);
    } else if (upper == "/?" || upper == "/HELP") {
        ShowUsage(ctx, "");
    } else {
        ShowUsage(ctx, text);
    }
}

std::string UsageText(const std::string& exeName, const std::string& text) {
    const std::string crlf = "\r\n";
    std::string out;
    if (!text.empty()) out += "Unrecognized flag: " + text + crlf + crlf;
    out += "Usage:" + crlf + crlf;
    out += exeName +
           ".EXE [/shutdown] [/restart] [/poweroff] [/logoff] [/lockws] [/force] [/hibernate] "
           "[/standby] [/fshutdown] [/frestart] [/fpoweroff] [/flogoff] [/fhibernate] "
           "[/fstandby]" +
           crlf + crlf;
    auto line = [&](int index) {
        const ActionInfo& a = kActions[index];
        out += std::string(a.switchText) + std::string(std::size_t(a.usageTabs), '\t') +
               std::string(a.usageLine) + crlf;
    };
    for (int index : {kShutDown, kRestart, kLogOff, kLockWorkstation}) line(index);
    out += "/? or /help\t-  this screen " + crlf + crlf;
    for (int index : {kPowerOff, kHibernate, kStandby, kForceShutDown, kForceRestart,
                      kForcePowerOff, kForceLogOff, kForceHibernate, kForceStandby})
        line(index);
    out += crlf + crlf;  // with the last line's own break: three line breaks end the text
    return out;
}

void ShowUsage(Context& ctx, const std::string& text) {
    ctx.windows.MessageBox(UsageText(GetExeName(ctx.process), text), kMbIconInformation,
                           kShortTitle);
}

}  // namespace nf
