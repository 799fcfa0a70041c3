/*
 * Decides which actions a list offers and carries one out. RefreshPowerCaps stores standby and
 * hibernate support in ctx.state, and FillActionList refreshes it before every fill. PerformAction
 * enables the shutdown privilege, then dispatches on the row's primitive.
 */
#include "actions/perform.h"

#include "actions/catalogue.h"
#include "platform/probes.h"

namespace nf {

void RefreshPowerCaps(Context& ctx) {
    // Windows 95 and NT 4 have no power-management service to ask.
    if (IsWin95(ctx.process) || IsNT4OrOlder(ctx.process)) {
        ctx.state.CanSuspend = false;
        ctx.state.CanHibernate = false;
        return;
    }
    ctx.state.CanSuspend = ctx.session.IsPwrSuspendAllowed();
    ctx.state.CanHibernate = ctx.session.IsPwrHibernateAllowed();
}

void FillActionList(Context& ctx, ListModel& list) {
    bool nt5 = IsNT5(ctx.process);
    bool nt = IsNTFamily(ctx.process);
    RefreshPowerCaps(ctx);
    list.Clear();
    for (int i = 0; i < kActionCount; ++i) {
        const ActionInfo& a = kActions[i];
        int plain = PlainAction(i);
        // Later checks overwrite earlier ones, and forced rows follow their plain row through
        // PlainAction: on 9x with standby allowed, both standby rows stay while power-off and
        // hibernate rows drop out.
        bool offered = true;
        if (a.ntOnly) offered = nt;
        if (plain == kHibernate) offered = nt5 && ctx.state.CanHibernate;
        if (plain == kStandby) offered = ctx.state.CanSuspend;
        if (offered) list.Add(std::string(a.listText), i);
    }
    // Only the hot-key list gets the default item, appended last with item data 13.
    if (list.name == "cmbHotAction") list.Add("<- Default Action ->", kDefaultActionItem);
}

void SelectByItemData(ListModel& list, std::int32_t value) {
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        if (list.items[i].itemData == value) {
            list.selected = int(i);
            return;
        }
    }
    // No match selects the first entry, or -1 when the list is empty.
    list.selected = list.items.empty() ? -1 : 0;
}

void EnableShutdownPrivilege(SessionApi& session, ProcessApi& process) {
    constexpr std::uint32_t kTokenAdjustPrivileges = 0x20, kTokenQuery = 0x8;
    constexpr std::uint32_t kSePrivilegeEnabled = 2;
    constexpr std::uint32_t kPreviousStateLength = 16;
    Handle token = 0;
    session.OpenProcessToken(kTokenAdjustPrivileges | kTokenQuery, token);
    std::uint64_t luid = 0;
    session.LookupPrivilegeValue("", "SeShutdownPrivilege", luid);
    // Results are not examined: on the 9x family these calls fail and nothing is lost.
    session.AdjustTokenPrivileges(token, false, luid, kSePrivilegeEnabled, kPreviousStateLength);
    if (token != 0) process.CloseHandle(token);
}

void PerformAction(Context& ctx, int index) {
    constexpr std::uint32_t kReserved = 0xFFFFFFFF;
    EnableShutdownPrivilege(ctx.session, ctx.process);
    if (!IsAction(index)) return;
    const ActionInfo& a = kActions[index];
    switch (a.primitive) {
    case Primitive::ExitWindows:
        ctx.session.ExitWindowsEx(a.exitFlags, kReserved);
        break;
    case Primitive::Lock:
        // On 9x the program's own lock screen is shown, and nothing happens when ctx.lockScreen is
        // null.
        if (ctx.state.Is9x) {
            if (ctx.lockScreen) ctx.lockScreen->Show();
        } else {
            ctx.session.LockWorkStation();
        }
        break;
    case Primitive::PowerState:
        // Standby passes (true, false); Force Hibernate passes (false, true).
        ctx.session.SetSystemPowerState(a.suspend, a.force);
        break;
    }
}

}  // namespace nf
