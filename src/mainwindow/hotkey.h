// The global hot key: the key and modifier lists, and its registration.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/platform.h"
#include "settings/resident_settings.h"
#include "ui/controls.h"

namespace nf {

constexpr std::uint32_t kModAlt = 1, kModControl = 2, kModShift = 4;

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
