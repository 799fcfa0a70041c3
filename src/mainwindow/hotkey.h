// The global hot key: the key and modifier lists, and its registration.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/platform.h"
#include "settings/resident_settings.h"
#include "ui/controls.h"

namespace nf {

constexpr std::uint32_t kModAlt = 1, kModControl = 2, kModShift = 4;

// The key and modifier index in memory while no combination is chosen: after the hot key was
// switched off, or when the stored one matched no entry of its lists.
constexpr std::int32_t kNoHotKey = -1;

constexpr std::string_view kHotKeyTaken =
    "Please select another hotkey, this one is already used by another application.";

// A real registration tries these six identifiers in order, a test the six from the last one up.
constexpr std::int32_t kHotKeyIdFirst = 0xBFFFE;
constexpr std::int32_t kTestHotKeyIdFirst = 0xC0003;
constexpr int kHotKeyIdCount = 6;

struct ModifierEntry {
    const char* text;
    std::int32_t modifier1, modifier2, modifier3;
};
extern const ModifierEntry kModifierList[7];

void FillHotKeyLists(ComboBox& cmbKey, ComboBox& cmbModifires);
// Whether a virtual-key code is one of the key list's.
bool IsListedKey(std::int32_t virtualKey);
// The modifier list's index whose flags are exactly these, if any.
std::optional<std::int32_t> ModifierIndexOf(std::int32_t modifier1, std::int32_t modifier2,
                                            std::int32_t modifier3);
// The hot key is on with a combination chosen: it is registered, or is to be at start.
bool HasHotKey(const ResidentSettings& settings);
// The hot key runs the default action in force at the moment of the press: its action is the
// default-action item, or the default action itself.
bool HotKeyRunsDefault(const ResidentSettings& settings);
// The modifier flags of the modifier list's selected index into the settings (all 0 when
// nothing is selected).
void ModifiersFromList(const ComboBox& cmbModifires, ResidentSettings& settings);
std::uint32_t CombineModifiers(std::int32_t modifier1, std::int32_t modifier2,
                               std::int32_t modifier3);
// A real registration remembers its identifier in hotKeyId; a test releases it at once and
// leaves hotKeyId alone.
bool RegisterActionHotKey(Platform& os, Handle window, std::int32_t virtualKey,
                          std::int32_t modifier1, std::int32_t modifier2, std::int32_t modifier3,
                          bool test, std::int32_t& hotKeyId);

}  // namespace nf
