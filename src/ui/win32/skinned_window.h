#pragma once

#include "platform/win32/windows_lean.h"
#include "ui/win32/form_host.h"
#include "ui/win32/skin_frame.h"

namespace nf {

// What every skinned window answers alike: painting its background, the grey behind labels and
// check boxes (links in their own colour), and the links' hand pointer. True, with the result,
// when the message was one of these.
bool HandleSkinnedWindowMessage(SkinFrame* frame, FormHost* host, HWND window, UINT message,
                                WPARAM wParam, LPARAM lParam, LRESULT& result);

}  // namespace nf
