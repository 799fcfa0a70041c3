// A drop-down list as the program uses it: texts with item data, and a selection.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nf {

struct ListItem {
    std::string text;
    std::int32_t itemData = 0;
};

struct ListModel {
    std::string name;  // the control's name, e.g. "cmbHotAction"
    std::vector<ListItem> items;
    int selected = -1;

    void Clear() {
        items.clear();
        selected = -1;
    }
    void Add(std::string text, std::int32_t data) { items.push_back({std::move(text), data}); }
    // The item data of the selection, or fallback when nothing is selected.
    std::int32_t SelectedData(std::int32_t fallback = -1) const {
        return selected >= 0 && selected < int(items.size()) ? items[selected].itemData : fallback;
    }
};

}  // namespace nf
