// The check that the settings can be written, against keys whose security Wine enforces. Each
// test works under its own throw-away key and removes it again.
#include "settings/settings_access.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/error_text.h"
#include "platform/registry.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/windows_lean.h"

namespace {

constexpr const char* kTestKey = "Software\\Korvane\\NightfallAccessTest";

// Everyone may read the key and change its security or delete it, nothing else: values cannot
// be set and subkeys cannot be made.
bool GrantEveryone(HKEY key, DWORD rights) {
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    PSID everyone = nullptr;
    if (!AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone))
        return false;
    std::vector<BYTE> aclBuffer(sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(everyone));
    auto* acl = reinterpret_cast<ACL*>(aclBuffer.data());
    SECURITY_DESCRIPTOR descriptor;
    bool ok = InitializeAcl(acl, DWORD(aclBuffer.size()), ACL_REVISION) &&
              AddAccessAllowedAce(acl, ACL_REVISION, rights, everyone) &&
              InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) &&
              SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE) &&
              RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &descriptor) == ERROR_SUCCESS;
    FreeSid(everyone);
    return ok;
}

class SettingsAccess : public ::testing::Test {
protected:
    void SetUp() override {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kTestKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
    void TearDown() override {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kTestKey, 0, WRITE_DAC, &key) == ERROR_SUCCESS) {
            GrantEveryone(key, KEY_ALL_ACCESS);
            RegCloseKey(key);
        }
        RegDeleteKeyA(HKEY_CURRENT_USER, (std::string(kTestKey) + "\\Missing").c_str());
        RegDeleteKeyA(HKEY_CURRENT_USER, kTestKey);
    }
    void DenyWrites() {
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kTestKey, 0, WRITE_DAC, &key), ERROR_SUCCESS);
        EXPECT_TRUE(GrantEveryone(key, KEY_READ | WRITE_DAC | DELETE));
        RegCloseKey(key);
    }

    nf::Win32Platform os;
    const std::uint32_t hkcu = nf::kHkeyCurrentUser;
};

TEST_F(SettingsAccess, AWritableKeyPasses) {
    EXPECT_EQ(nf::KeyWriteError(os, hkcu, kTestKey), 0);
    // A missing key is made, as storing would make it.
    std::string missing = std::string(kTestKey) + "\\Missing";
    EXPECT_EQ(nf::KeyWriteError(os, hkcu, missing), 0);
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, missing.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
    if (key) RegCloseKey(key);
}

TEST_F(SettingsAccess, AKeyWhoseSecurityDeniesWritingIsReported) {
    DenyWrites();
    // What storing would meet: the value is lost.
    nf::WriteRegNumber(os, hkcu, kTestKey, "Confirmation", 1);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kTestKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueExA(key, "Confirmation", nullptr, nullptr, nullptr, nullptr),
              ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);

    EXPECT_EQ(nf::KeyWriteError(os, hkcu, kTestKey), ERROR_ACCESS_DENIED);
    // The system's own words for it, whatever they are in this version.
    std::string reason = nf::SystemErrorText(os, ERROR_ACCESS_DENIED);
    EXPECT_FALSE(reason.empty());
    EXPECT_NE(reason, "Error 5");
    EXPECT_NE(reason.back(), '\n');
}

}  // namespace
