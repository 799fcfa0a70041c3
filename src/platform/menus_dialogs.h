// The tray menu and modal dialogs, shown from their models. Kept apart from the other raw calls
// because the interface kit is to show them itself; this header then goes.
#pragma once

#include <cstdint>

#include "platform/system_types.h"
#include "ui/menu_model.h"

namespace nf {

class Dialog;

class MenuDialogApi {
public:
    // Shows the menu at the pointer for the owner window and returns the command id chosen,
    // 0 when the menu was dismissed. defaultId 0: no default (bold) item.
    virtual int TrackPopupMenu(Handle menu, const MenuItem& model, int defaultId, Handle owner) = 0;
    // Shows a dialog modally: its window is made from its layout, loaded, and runs until the
    // dialog asks to close; then it is unloaded and its after-close step runs.
    virtual void ShowModal(Dialog& dialog) = 0;
    // SetMenuInfo with MIM_BACKGROUND and a solid brush; false when missing or failing.
    virtual bool SetMenuBackgroundColor(Handle menu, std::uint32_t colorRef) = 0;

protected:
    ~MenuDialogApi() = default;  // the program holds a capability, it never owns one
};

}  // namespace nf
