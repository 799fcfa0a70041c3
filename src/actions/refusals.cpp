/*
 * Stops actions the system cannot carry out: a 9x lock with no lock password digest, and a
 * hibernate or standby that the power service reports as unavailable, with a warning.
 */
#include "actions/refusals.h"

#include <string>

#include "actions/catalogue.h"
#include "actions/perform.h"
#include "app/texts.h"

namespace nf {

bool LockNeedsPassword(const ProcessState& state, int index, const std::string& lockDigest) {
    return index == kLockWorkstation && state.Is9x && lockDigest.empty();
}

bool RefusePowerAction(Context& ctx, int index) {
    if (!IsAction(index)) return false;
    int plain = PlainAction(index);
    if (plain != kHibernate && plain != kStandby) return false;
    // Asked again at each request, so the flags follow the power settings as they are now rather
    // than as they were at start.
    RefreshPowerCaps(ctx);
    bool able = plain == kHibernate ? ctx.state.CanHibernate : ctx.state.CanSuspend;
    if (able) return false;
    ctx.windows.MessageBox(
        std::string(plain == kHibernate ? kHibernateDisabled : kStandbyUnsupported), kMbIconWarning,
        kShortTitle);
    return true;
}

}  // namespace nf
