// A dialog of the program as plain data and handlers: its skin title and size, its controls'
// layout, and what happens when it loads, closes and unloads. A backend shows it modally.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "ui/layout.h"

namespace nf {

class Dialog {
public:
    virtual ~Dialog() = default;

    virtual std::string Title() const = 0;  // the skin's title text
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual std::vector<LayoutItem> Layout() = 0;

    virtual void Form_Load() {}
    virtual void Form_Unload() {}
    // The close glyph.
    virtual void picClose_Click() = 0;

    // Handlers call this to close the dialog; then, once it is gone, afterClose runs.
    void Unload(std::function<void()> then = {}) {
        closeRequested = true;
        afterClose = std::move(then);
    }

    Handle window = 0;  // set by the backend while the dialog is shown
    bool closeRequested = false;
    std::function<void()> afterClose;
    std::string focus;
};

}  // namespace nf
