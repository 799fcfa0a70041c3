/*
 * Fills the hot-key page's key and modifier lists, maps stored modifier flags to and from the
 * modifier list, and registers the chosen combination with the platform. FillHotKeyLists gives
 * each key item its virtual-key code as data and each modifier item its index into kModifierList.
 * ModifiersFromList turns a selected index back into three flags, and ModifierIndexOf finds the
 * index for stored flags. RegisterActionHotKey merges the flags and tries a range of identifiers
 * until one registers.
 */
#include "mainwindow/hotkey.h"

#include <string>
#include <utility>

#include "actions/catalogue.h"
#include "platform/probes.h"

namespace nf {

// The order is the modifier list's order: items carry these indexes as data, so moving an entry
// changes which flags a stored index means. Unused slots are 0.
const ModifierEntry kModifierList[7] = {
    {"Shift", kModShift, 0, 0},
    {"Alt", kModAlt, 0, 0},
    {"Ctrl", kModControl, 0, 0},
    {"Shift+Ctrl", kModShift, kModControl, 0},
    {"Alt+Ctrl", kModAlt, kModControl, 0},
    {"Alt+Shift", kModAlt, kModShift, 0},
    {"Shift+Ctrl+Alt", kModShift, kModControl, kModAlt},
};

namespace {

// The key list after the letters, digits and function keys. "Spase" is the space bar, shown
// as the program has always written it.
const std::pair<const char*, std::int32_t> kNamedKeys[] = {
    {"Back", 8}, {"Escape", 27}, {"Spase", 32},  {"PageUp", 33}, {"PageDown", 34},
    {"End", 35}, {"Home", 36},   {"Insert", 45}, {"Delete", 46}};
constexpr std::int32_t kF1 = 112, kF16 = 127;

}  // namespace

void FillHotKeyLists(ComboBox& cmbKey, ComboBox& cmbModifires) {
    cmbKey.Clear();
    for (char c = 'A'; c <= 'Z'; ++c) cmbKey.Add(std::string(1, c), c);
    for (char c = '0'; c <= '9'; ++c) cmbKey.Add(std::string(1, c), c);
    // The label counts from F1: code 112 gives "F1" and code 127 gives "F16".
    for (std::int32_t code = kF1; code <= kF16; ++code)
        cmbKey.Add("F" + DecimalText(code - kF1 + 1), code);
    for (const auto& [text, code] : kNamedKeys) cmbKey.Add(text, code);

    cmbModifires.Clear();
    // The item data is the entry's index, not its flags; ModifiersFromList reads it back and looks
    // the flags up in kModifierList.
    for (int i = 0; i < 7; ++i) cmbModifires.Add(kModifierList[i].text, i);
}

bool IsListedKey(std::int32_t virtualKey) {
    // Letters and digits were added with their character code as data, so these ranges match
    // exactly what FillHotKeyLists put in the list.
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9') ||
        (virtualKey >= kF1 && virtualKey <= kF16))
        return true;
    for (const auto& named : kNamedKeys)
        if (named.second == virtualKey) return true;
    return false;
}

std::optional<std::int32_t> ModifierIndexOf(std::int32_t modifier1, std::int32_t modifier2,
                                            std::int32_t modifier3) {
    // All three slots must match in order. For example, (kModControl, kModShift, 0) finds nothing,
    // because "Shift+Ctrl" is stored as (kModShift, kModControl, 0).
    for (std::int32_t i = 0; i < 7; ++i) {
        const ModifierEntry& entry = kModifierList[i];
        if (entry.modifier1 == modifier1 && entry.modifier2 == modifier2 &&
            entry.modifier3 == modifier3)
            return i;
    }
    return std::nullopt;
}

bool HasHotKey(const ResidentSettings& settings) {
    return settings.UseHotKey && settings.Key != kNoHotKey;
}

bool HotKeyRunsDefault(const ResidentSettings& settings) {
    return settings.HotAction == kDefaultActionItem || settings.HotAction == settings.ExitOption;
}

void ModifiersFromList(const ComboBox& cmbModifires, ResidentSettings& settings) {
    // -1 stands for no selection. It and any index outside the seven entries clear all three
    // flags.
    std::int32_t index = cmbModifires.SelectedData(-1);
    if (index < 0 || index >= 7) {
        settings.Modifier_1 = settings.Modifier_2 = settings.Modifier_3 = 0;
        return;
    }
    settings.Modifier_1 = kModifierList[index].modifier1;
    settings.Modifier_2 = kModifierList[index].modifier2;
    settings.Modifier_3 = kModifierList[index].modifier3;
}

std::uint32_t CombineModifiers(std::int32_t modifier1, std::int32_t modifier2,
                               std::int32_t modifier3) {
    auto m1 = static_cast<std::uint32_t>(modifier1), m2 = static_cast<std::uint32_t>(modifier2),
         m3 = static_cast<std::uint32_t>(modifier3);
    // A later flag counts only when the one before it is set: (kModShift, kModControl, 0) gives 4
    // | 2 = 6, but (kModAlt, 0, kModShift) gives 1.
    if (m2 == 0) return m1;
    if (m3 == 0) return m1 | m2;
    return m1 | m2 | m3;
}

bool RegisterActionHotKey(Platform& os, Handle window, std::int32_t virtualKey,
                          std::int32_t modifier1, std::int32_t modifier2, std::int32_t modifier3,
                          bool test, std::int32_t& hotKeyId) {
    std::uint32_t modifiers = CombineModifiers(modifier1, modifier2, modifier3);
    // Tests and real registrations start from different identifiers.
    std::int32_t first = test ? kTestHotKeyIdFirst : kHotKeyIdFirst;
    for (std::int32_t id = first; id < first + kHotKeyIdCount; ++id) {
        // A refused registration moves on to the next identifier. False comes back only after all
        // six are refused.
        if (!os.RegisterHotKey(window, id, modifiers, static_cast<std::uint32_t>(virtualKey)))
            continue;
        // A test gives the key back at once, so checking a combination never keeps it registered.
        if (test)
            os.UnregisterHotKey(window, id);
        else
            hotKeyId = id;
        return true;
    }
    return false;
}

}  // namespace nf
