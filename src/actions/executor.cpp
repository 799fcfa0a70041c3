/*
 * Builds the confirmation question and runs an action in a fixed order: lock-password and power
 * refusals, the optional question, the optional command, the privacy clean-up, auto-login for
 * restarts, then PerformAction. RequestAction only words the question for the current user and
 * hands over.
 */
#include "actions/executor.h"

#include "actions/catalogue.h"
#include "actions/perform.h"
#include "actions/privacy.h"
#include "actions/refusals.h"
#include "actions/run_command.h"
#include "app/menu_busy.h"
#include "app/texts.h"
#include "platform/probes.h"
#include "security/auto_login.h"

namespace nf {

namespace {

constexpr std::string_view kAreYouSure = "Are you sure you wish to ";
constexpr std::string_view kForceWarning =
    "Warning...!\r\n"
    "\r\n"
    "Clicking Yes will end the windows session and close\r\n"
    "all programs without any prompt to save changes...!\r\n"
    "\r\n"
    "Do you want to continue Force ";

}  // namespace

// Warning or plain opening, then the row's tail: plain Standby gives "Are you sure you wish to
// switch Windows to Standby mode ?".
std::string ActionQuestion(int index, const std::string& userName) {
    if (!IsAction(index)) return {};
    const ActionInfo& a = kActions[index];
    // Forced session ends carry the full warning; forced hibernate and standby only say "Force".
    bool warn = a.forcedOf >= 0 && a.primitive == Primitive::ExitWindows;
    std::string question(warn ? kForceWarning : kAreYouSure);
    question += a.questionTail;
    // PlainAction maps 10 to 4, so both log-off rows end with the user name and " ?".
    if (PlainAction(index) == kLogOff) question += userName + " ?";
    return question;
}

void RequestAction(Context& ctx, const ResidentSettings& settings, int index) {
    ExecuteAction(ctx, settings, index, ActionQuestion(index, GetCurrentUserName(ctx.process)));
}

void ExecuteAction(Context& ctx, const ResidentSettings& settings, int index,
                   const std::string& question) {
    // The guard lives until the function returns, so it spans every early return below.
    MenuBusyGuard busy(ctx.state);

    // Refusals come before the question, so nobody is asked and then refused.
    if (LockNeedsPassword(ctx.state, index, ctx.state.lockDigest)) {
        ctx.windows.MessageBox(kLockPasswordMissing, kMbIconWarning, kShortTitle);
        return;
    }
    if (RefusePowerAction(ctx, index)) return;

    // Any answer but Yes stops here, before the command, the clean-up or the action.
    if (settings.Confirmation &&
        ctx.windows.MessageBox(question, kMbSystemModal | kMbIconQuestion | kMbYesNo, kAppTitle) !=
            kIdYes)
        return;

    if (settings.RunComand) {
        // Waiting joins command and parameters with a space and passes the time-out; otherwise
        // they go to the shell separately.
        if (settings.WaitForComand)
            RunCommandAndWait(ctx.process, settings.CmdText + " " + settings.CmdParams,
                              settings.CmdTimeOut);
        else
            RunCommandNoWait(ctx.shell, settings.CmdText, settings.CmdParams);
    }

    // A lock leaves every trace: the user comes back to the same session.
    if (index != kLockWorkstation) RunPrivacyCleanUp(ctx, settings);

    // Plain and forced restart both arm auto-login, after the clean-up and just before the action.
    if ((index == kRestart || index == kForceRestart) && settings.AutoLogin)
        ArmAutoLogin(ctx, settings);

    PerformAction(ctx, index);
}

}  // namespace nf
