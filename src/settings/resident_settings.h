// The options the resident program keeps in memory after start, each named after its stored
// value. The other parts of the program use these copies, not the registry.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace nf {

// The privacy operations in the order of the privacy list's items.
enum PrivacyItem {
    kDeleteTmpFiles,
    kEmptyRecycle,
    kClearResent,
    kClearRun,
    kDelIEFiles,
    kDelCookies,
    kClearHistory,
    kClearTypedURLs,
    kPrivacyItemCount
};

struct ResidentSettings {
    bool StartUp = false;
    bool Confirmation = false;
    std::int32_t ExitOption = 0;  // the default action

    bool UseActivity = false;
    std::int32_t ActionActivity = 0;
    std::int32_t ActivityTime = 0;

    bool RunComand = false;
    bool WaitForComand = false;
    std::string CmdText;
    std::string CmdParams;
    std::int32_t CmdTimeOut = 0;

    bool UseHotKey = false;
    std::int32_t HotAction = 0;
    std::int32_t Modifier_1 = 0, Modifier_2 = 0, Modifier_3 = 0;
    std::int32_t Key = 0;
    std::int32_t HotKey = 0;  // index in the modifier list

    bool UsePassword = false;
    std::string Password;  // the options password's digest (the lock's: ProcessState)

    bool ShowNotification = false;

    bool AutoLogin = false;
    bool LockAfterLogin = false;
    bool RememberLogin = false;
    std::string loginUser;  // the logon data for the next restart, held only in memory
    std::string loginPassword;

    std::array<bool, kPrivacyItemCount> privacy{};
};

}  // namespace nf
