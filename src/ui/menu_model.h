// A menu as plain data: the backend turns it into a real menu when it is shown.
#pragma once

#include <string>
#include <vector>

namespace nf {

struct MenuItem {
    int id = 0;        // the command sent when the item is chosen; 0 for separators and sub-menus
    std::string name;  // the item's name, e.g. "mnuExit"
    std::string caption;  // "-" is a separator
    bool visible = true;
    bool enabled = true;
    std::vector<MenuItem> children;

    bool IsSeparator() const { return caption == "-"; }
    MenuItem* Find(int commandId) {
        if (id == commandId && commandId != 0) return this;
        for (auto& child : children)
            if (MenuItem* found = child.Find(commandId)) return found;
        return nullptr;
    }
};

}  // namespace nf
