#include "mainwindow/pages/hot_key_page.h"

#include "actions/perform.h"
#include "app/texts.h"
#include "mainwindow/frm_shutdown.h"
#include "mainwindow/hotkey.h"
#include "settings/layout.h"

namespace nf {

namespace {

constexpr std::string_view kNoHotKeyChosen = "Please select the key combination to use HotKey";

// The combination as stored, when every value matches an entry of its list: the key one of
// the key list, the three modifiers one row of the modifier list, and "HotKey", when it is
// there, that row's index. A value of another type or size matches nothing.
struct Combination {
    std::int32_t modifierIndex, key, modifier1, modifier2, modifier3;
};
std::optional<Combination> StoredCombination(Platform& os) {
    // Read in the order the program always has.
    const StrictNumber m1 = ReadStrictNumber(os, sv::Modifier1);
    const StrictNumber m2 = ReadStrictNumber(os, sv::Modifier2);
    const StrictNumber m3 = ReadStrictNumber(os, sv::Modifier3);
    const StrictNumber key = ReadStrictNumber(os, sv::Key);
    const StrictNumber index = ReadStrictNumber(os, sv::HotKey);
    for (const StrictNumber* n : {&m1, &m2, &m3, &key, &index})
        if (n->state == NumberState::Damaged) return std::nullopt;
    std::optional<std::int32_t> row = ModifierIndexOf(m1.value, m2.value, m3.value);
    if (!row || !IsListedKey(key.value)) return std::nullopt;
    if (index.state == NumberState::Number && index.value != *row) return std::nullopt;
    return Combination{*row, key.value, m1.value, m2.value, m3.value};
}

}  // namespace

bool HotKeyPage::TestHotKey(frmShutDown& form) {
    ResidentSettings& s = form.settings;
    ModifiersFromList(cmbModifires, s);
    std::int32_t unusedId = 0;
    return RegisterActionHotKey(form.context().os, form.window(), cmbKey.SelectedData(0),
                                s.Modifier_1, s.Modifier_2, s.Modifier_3, true, unusedId);
}

void HotKeyPage::cmdTestHotKey_Click(frmShutDown& form) {
    Platform& os = form.context().os;
    const std::string title(kAppTitle);
    if (!cmbModifires.HasSelection() || !cmbKey.HasSelection()) {
        os.MessageBox("Please select the HotKey", kMbIconError, title);
        form.focus = cmbModifires.name;
    } else if (cmbModifires.SelectedData() == form.settings.HotKey &&
               cmbKey.SelectedData() == form.settings.Key) {
        os.MessageBox("This HotKey is currently activated.", kMbIconInformation, title);
    } else if (TestHotKey(form)) {
        os.MessageBox("This HotKey is OK !", kMbIconInformation, title);
    } else {
        os.MessageBox(kHotKeyTaken, kMbIconWarning, title);
    }
}

void HotKeyPage::Load(frmShutDown& form) {
    Platform& os = form.context().os;
    ResidentSettings& s = form.settings;
    s.UseHotKey = ReadFlag(os, sv::UseHotKey);
    chkUseHotKey.SetValue(s.UseHotKey);
    s.HotAction = ActionOrZero(ReadNumber(os, sv::HotAction), true);
    if (!s.UseHotKey) return;
    if (std::optional<Combination> stored = StoredCombination(os)) {
        s.Modifier_1 = stored->modifier1;
        s.Modifier_2 = stored->modifier2;
        s.Modifier_3 = stored->modifier3;
        s.Key = stored->key;
        s.HotKey = stored->modifierIndex;
        SelectByItemData(cmbModifires, s.HotKey);
        SelectByItemData(cmbKey, s.Key);
    } else {
        // Nobody chose what a damaged value would give: nothing is shown, and OK asks for a
        // combination while the box stays ticked.
        s.Modifier_1 = s.Modifier_2 = s.Modifier_3 = 0;
        s.Key = s.HotKey = kNoHotKey;
        cmbModifires.selected = cmbKey.selected = -1;
    }
    SelectByItemData(cmbHotAction, s.HotAction);
}

void HotKeyPage::Open(frmShutDown& form) {
    const ResidentSettings& s = form.settings;
    FillActionList(form.context(), cmbHotAction);
    if (s.UseHotKey)
        SelectByItemData(cmbHotAction, HotKeyRunsDefault(s) ? kDefaultActionItem : s.HotAction);
    chkUseHotKey.SetValue(s.UseHotKey);
}

std::optional<Refusal> HotKeyPage::Validate(frmShutDown& form) {
    if (!chkUseHotKey.value) return std::nullopt;
    const ResidentSettings& s = form.settings;
    if (!cmbModifires.HasSelection() || !cmbKey.HasSelection())
        return Refusal{kNoHotKeyChosen, kMbIconError, kAppTitle, kTabHotKey, cmbModifires.name};
    bool held = HasHotKey(s);
    bool changed = cmbModifires.SelectedData() != s.HotKey || cmbKey.SelectedData() != s.Key;
    if (!held || changed) {
        if (!TestHotKey(form))
            return Refusal{kHotKeyTaken, kMbIconWarning, kAppTitle, kTabHotKey, cmbModifires.name};
        // The new combination is free: the old one goes now, the new one is registered when
        // the options are stored.
        if (held) form.context().os.UnregisterHotKey(form.window(), form.HotKeyId);
    }
    return std::nullopt;
}

void HotKeyPage::Store(frmShutDown& form) {
    Context& ctx = form.context();
    Platform& os = ctx.os;
    ResidentSettings& s = form.settings;
    // With nothing chosen in the action list the hot key runs the default action.
    std::int32_t hotAction = cmbHotAction.SelectedData(kDefaultActionItem);
    if (chkUseHotKey.value) {
        std::int32_t modifierIndex = cmbModifires.SelectedData();
        std::int32_t key = cmbKey.SelectedData();
        if (modifierIndex != s.HotKey || key != s.Key || hotAction != s.HotAction) {
            ModifiersFromList(cmbModifires, s);
            s.UseHotKey = true;
            s.Key = key;
            s.HotKey = modifierIndex;
            s.HotAction = OfferedAction(hotAction, ctx.state.IsNT);
            WriteFlag(os, sv::UseHotKey, true);
            WriteNumber(os, sv::HotKey, s.HotKey);
            WriteNumber(os, sv::Key, s.Key);
            WriteNumber(os, sv::HotAction, s.HotAction);
            WriteNumber(os, sv::Modifier1, s.Modifier_1);
            WriteNumber(os, sv::Modifier2, s.Modifier_2);
            WriteNumber(os, sv::Modifier3, s.Modifier_3);
            // A combination unchanged stays registered as it is; a failure here is reported
            // by the next start.
            RegisterActionHotKey(os, form.window(), s.Key, s.Modifier_1, s.Modifier_2, s.Modifier_3,
                                 false, form.HotKeyId);
        }
    } else if (s.UseHotKey) {
        if (HasHotKey(s)) os.UnregisterHotKey(form.window(), form.HotKeyId);
        s.UseHotKey = false;
        s.Key = kNoHotKey;
        s.HotKey = kNoHotKey;
        WriteFlag(os, sv::UseHotKey, false);
    }
}

void HotKeyPage::Cancel(frmShutDown& form) {
    ClearIfTickedAgainst(chkUseHotKey, form.settings.UseHotKey);
}

void HotKeyPage::ApplyGroup(frmShutDown&) {
    bool on = chkUseHotKey.value;
    cmbHotAction.enabled = cmbModifires.enabled = cmbKey.enabled = on;
    cmdTestHotKey.enabled = on;
}

void HotKeyPage::Wire(frmShutDown& form) {
    GroupBox(chkUseHotKey, form);
    cmdTestHotKey.onClick = [this, &form] { cmdTestHotKey_Click(form); };
}

}  // namespace nf
