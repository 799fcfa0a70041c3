// The operations the program asks of Windows, as raw calls grouped by capability: one header
// each, passed through to Win32 in platform/win32 (win32_<capability>.cpp) and answered the way
// Windows does in platform/sim. Nothing here decides anything: the rules live in the portable
// routines. Each part of the program takes only the capabilities it calls (see app/context.h).
//
// Platform is all of them at once, for code that still holds every call. A new capability
// (network shutdown, security packages, ...) is a new header here with its interface class, a
// base added to Platform below, and its overrides in Win32Platform and SimPlatform, each in a
// new file of its own; nothing else changes.
#pragma once

#include "platform/clock_api.h"
#include "platform/desktop_api.h"
#include "platform/file_dialog_api.h"
#include "platform/files_api.h"
#include "platform/input_api.h"
#include "platform/locale_api.h"
#include "platform/message_box_api.h"
#include "platform/network_api.h"
#include "platform/process_api.h"
#include "platform/registry_api.h"
#include "platform/screen_api.h"
#include "platform/security_api.h"
#include "platform/session_api.h"
#include "platform/shell_api.h"
#include "platform/system_types.h"
#include "platform/url_cache_api.h"
#include "platform/window_api.h"

namespace nf {

class Platform : public RegistryApi,
                 public SessionApi,
                 public ProcessApi,
                 public WindowApi,
                 public ShellApi,
                 public ClockApi,
                 public LocaleApi,
                 public NetworkApi,
                 public FilesApi,
                 public FileDialogApi,
                 public UrlCacheApi,
                 public MessageBoxApi,
                 public SecurityApi,
                 public ScreenApi,
                 public InputApi,
                 public DesktopApi {
public:
    virtual ~Platform() = default;
};

}  // namespace nf
