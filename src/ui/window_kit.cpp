/*
 * Turns a menu model into the entries the backends insert. The model's children are walked
 * recursively, and each visible item yields one entry.
 */
#include "ui/window_kit.h"

#include "ui/look.h"

namespace nf {

namespace {

void AppendEntries(const MenuItem& model, int defaultId, std::vector<MenuEntry>& out) {
    for (const MenuItem& item : model.children) {
        if (!item.visible) continue;
        MenuEntry entry;
        entry.caption = item.caption;
        entry.enabled = item.enabled;
        // A separator carries no caption and is always enabled, whatever the model says.
        if (item.IsSeparator()) {
            entry.kind = MenuEntry::Kind::Separator;
            entry.caption.clear();
            entry.enabled = true;
        } else if (!item.children.empty()) {
            entry.kind = MenuEntry::Kind::SubMenu;
            AppendEntries(item, defaultId, entry.children);
        } else {
            entry.id = item.id;
            // With defaultId 0 nothing is marked, even an item whose id is 0.
            entry.isDefault = defaultId != 0 && item.id == defaultId;
        }
        out.push_back(std::move(entry));
    }
}

}  // namespace

std::vector<MenuEntry> MenuEntries(const MenuItem& model, int defaultId) {
    std::vector<MenuEntry> entries;
    AppendEntries(model, defaultId, entries);
    return entries;
}

void SetMenuBackground(WindowKit& kit, Handle menu) { kit.SetMenuBackgroundColor(menu, kFaceGrey); }

}  // namespace nf
