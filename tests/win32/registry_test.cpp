// The registry routines against the real registry (Wine's, when run through ctest). Every
// result is checked against raw advapi32 calls, not against the routines themselves. Each test
// works under its own throw-away key and removes it again.
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/win32/scoped_handle.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/windows_lean.h"

namespace {

// RemoveTestKeys deletes this key under HKEY_LOCAL_MACHINE only when SetUp found it absent, so a
// key that already existed there is kept.
constexpr const char* kCompanyKey = "Software\\Korvane";
constexpr const char* kTestKey = "Software\\Korvane\\NightfallTest";

// A root is passed around as the number of a predefined key handle. It is widened through
// uintptr_t so that it converts to the pointer type HKEY.
HKEY RootKey(std::uint32_t root) { return reinterpret_cast<HKEY>(std::uintptr_t(root)); }

// The ScopedRegKey closes the opened key when the function returns, so the probe leaves no handle
// open.
bool KeyExists(std::uint32_t root, const std::string& path) {
    nf::ScopedRegKey key;
    if (RegOpenKeyExA(RootKey(root), path.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS)
        return false;
    return true;
}

// This deletes depth first, because RegDeleteKeyA on the NT family refuses a key that still has
// sub-keys. A path that cannot be opened is taken as already gone, and the function returns
// without doing anything.
void DeleteTree(std::uint32_t root, const std::string& path) {
    nf::ScopedRegKey key;
    if (RegOpenKeyExA(RootKey(root), path.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS) return;
    // Child names are collected before any deletion, because deleting while enumerating would
    // shift the indexes that RegEnumKeyExA walks.
    std::vector<std::string> children;
    char name[256];
    // RegEnumKeyExA overwrites the length with the name's length, so it is reset to the buffer
    // size before each call.
    DWORD length = sizeof name;
    for (DWORD i = 0; RegEnumKeyExA(key.get(), i, name, &length, nullptr, nullptr, nullptr,
                                    nullptr) == ERROR_SUCCESS;
         ++i, length = sizeof name)
        children.emplace_back(name, length);
    key.Reset();  // closed before the key itself goes
    for (const auto& child : children) DeleteTree(root, path + "\\" + child);
    RegDeleteKeyA(RootKey(root), path.c_str());
}

// The defaults describe a missing value, so an early return from QueryRaw reports "not found" with
// no type and no bytes.
struct RawValue {
    LONG result = ERROR_FILE_NOT_FOUND;
    DWORD type = REG_NONE;
    std::string bytes;
};

// What RegQueryValueExA reports for a value: type, size, and the bytes of that size.
RawValue QueryRaw(std::uint32_t root, const std::string& path, const std::string& name) {
    RawValue value;
    nf::ScopedRegKey key;
    value.result = RegOpenKeyExA(RootKey(root), path.c_str(), 0, KEY_READ, key.put());
    if (value.result != ERROR_SUCCESS) return value;
    DWORD size = 0;
    // The first call passes no buffer and only learns the type and the size in bytes.
    value.result = RegQueryValueExA(key.get(), name.c_str(), nullptr, &value.type, nullptr, &size);
    if (value.result == ERROR_SUCCESS) {
        // The buffer is filled with a non-NUL byte, so any byte the second query does not write
        // still shows up in the comparison.
        value.bytes.assign(size, '\x7F');
        // A value of size zero skips the second call and comes back as empty bytes.
        if (size > 0)
            value.result = RegQueryValueExA(key.get(), name.c_str(), nullptr, &value.type,
                                            reinterpret_cast<BYTE*>(value.bytes.data()), &size);
        // The buffer is trimmed to the size that the second call reports.
        value.bytes.resize(size);
    }
    return value;
}

// GetVersion sets its top bit on the 9x family and clears it on the NT family.
bool IsWin9xFamily() {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    return (GetVersion() & 0x80000000u) != 0;
#pragma GCC diagnostic pop
}

// Stores exactly these bytes. Texts go through the wide function: RegSetValueExA of the 9x
// family stores a REG_SZ up to its first NUL plus a terminator, whatever length it is given,
// and the NT form adds a terminator when the byte after the given length is a NUL. The
// buffers end in a non-NUL so that neither form adds one.
void SetRaw(std::uint32_t root, const std::string& path, const std::string& name, DWORD type,
            const std::string& bytes) {
    nf::ScopedRegKey key;
    ASSERT_EQ(RegCreateKeyExA(RootKey(root), path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              key.put(), nullptr),
              ERROR_SUCCESS);
    LONG result;
    if (type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ) {
        auto widen = [](const std::string& text) {
            std::wstring wide;
            // Each byte becomes a wide character of the same number, so 0xE9 becomes U+00E9. The
            // size passed is the byte count of the widened text, without the trailing x.
            for (unsigned char c : text) wide += wchar_t(c);
            return wide;
        };
        std::wstring buffer = widen(bytes) + L'x';
        result = RegSetValueExW(key.get(), widen(name).c_str(), 0, type,
                                reinterpret_cast<const BYTE*>(buffer.data()),
                                DWORD(bytes.size() * sizeof(wchar_t)));
    } else {
        // The trailing x lies outside the given size, so nothing beyond the value's bytes is
        // stored.
        std::string buffer = bytes + 'x';
        result = RegSetValueExA(key.get(), name.c_str(), 0, type,
                                reinterpret_cast<const BYTE*>(buffer.data()), DWORD(bytes.size()));
    }
    // This is EXPECT rather than ASSERT, so a refused write is reported but the caller goes on.
    EXPECT_EQ(result, ERROR_SUCCESS);
}

// The value names in the order the registry enumerates them, with buffers large enough for any.
std::vector<std::string> RawValueNames(std::uint32_t root, const std::string& path) {
    std::vector<std::string> names;
    nf::ScopedRegKey key;
    if (RegOpenKeyExA(RootKey(root), path.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS)
        return names;
    std::vector<char> name(32768);
    for (DWORD i = 0;; ++i) {
        // RegEnumValueA overwrites the length with the name's length, so it is restored to the
        // full buffer before each call.
        DWORD length = DWORD(name.size());
        if (RegEnumValueA(key.get(), i, name.data(), &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        names.emplace_back(name.data(), length);
    }
    return names;
}

// The four bytes are built lowest first, which is the REG_DWORD layout, so 0x12345678 gives 78 56
// 34 12.
std::string Dword(std::uint32_t value) {
    return {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
}

// Passes every call through, and remembers what the last RegSetValueEx was asked to store.
class RecordingPlatform : public nf::Win32Platform {
public:
    // setType is overwritten on every RegSetValueEx, so the test must read it right after the
    // write it checks.
    std::uint32_t setType = 0;
    // setSize starts at all ones, so a write that never reaches RegSetValueEx cannot match any
    // text's length.
    std::uint32_t setSize = 0xFFFFFFFFu;

    long RegSetValueEx(nf::Handle key, const std::string& name, std::uint32_t type,
                       const std::uint8_t* data, std::uint32_t size) override {
        setType = type;
        setSize = size;
        // The call is forwarded so that the value really lands in the registry for the raw checks.
        return Win32Platform::RegSetValueEx(key, name, type, data, size);
    }
};

// Each test works under kTestKey plus the test's own name. SetUp clears that key first, so
// leftovers from an interrupted run cannot change results.
class Registry : public ::testing::Test {
protected:
    void SetUp() override {
        // This records whether kCompanyKey existed under HKEY_LOCAL_MACHINE before the test, which
        // is the only root where it is kept.
        companyKeyExisted_ = KeyExists(nf::kHkeyLocalMachine, kCompanyKey);
        path_ = std::string(kTestKey) + "\\" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        RemoveTestKeys();
        // The test stops if the key could not be cleared, since every later check assumes it
        // starts absent.
        ASSERT_FALSE(KeyExists(nf::kHkeyLocalMachine, path_));
    }

    void TearDown() override {
        RemoveTestKeys();
        EXPECT_FALSE(KeyExists(nf::kHkeyLocalMachine, path_));
        EXPECT_FALSE(KeyExists(nf::kHkeyCurrentUser, path_));
    }

    void RemoveTestKeys() {
        for (std::uint32_t root : {nf::kHkeyLocalMachine, nf::kHkeyCurrentUser}) {
            DeleteTree(root, path_);
            RegDeleteKeyA(RootKey(root), kTestKey);  // only when no other test key is left
            // kCompanyKey under HKEY_CURRENT_USER is always attempted, while the
            // HKEY_LOCAL_MACHINE one is attempted only when this test run may have created it.
            if (root == nf::kHkeyCurrentUser || !companyKeyExisted_)
                RegDeleteKeyA(RootKey(root), kCompanyKey);
        }
    }

    nf::Win32Platform os_;
    std::string path_;
    bool companyKeyExisted_ = false;
};

// Every number is written and read under both roots. The numbers cover zero, the sign boundary and
// both ends of the int32 range.
TEST_F(Registry, NumbersAreStoredAsDwordsAndReadBackUnchanged) {
    const std::int32_t numbers[] = {0, 1, -1, 13, INT_MIN, INT_MAX, 0x12345678};
    for (std::uint32_t root : {nf::kHkeyLocalMachine, nf::kHkeyCurrentUser}) {
        for (std::int32_t number : numbers) {
            SCOPED_TRACE(testing::Message()
                         << "root " << std::hex << root << std::dec << ", number " << number);
            nf::WriteRegNumber(os_, root, path_, "Number", number);
            RawValue raw = QueryRaw(root, path_, "Number");
            ASSERT_EQ(raw.result, ERROR_SUCCESS);
            EXPECT_EQ(raw.type, DWORD(REG_DWORD));
            EXPECT_EQ(raw.bytes, Dword(static_cast<std::uint32_t>(number)));  // -1: FF FF FF FF
            // Reading must give back the signed number, so the four bytes FF FF FF FF read back as
            // -1.
            EXPECT_EQ(nf::ReadRegNumber(os_, root, path_, "Number"), number);
        }
    }
}

TEST_F(Registry, TextsAreWrittenWithTheirLengthAndReadBackUnchanged) {
    const std::string texts[] = {
        "",
        "1",
        "Nightfall for Windows",
        "\"C:\\Program Files\\Nightfall\\nightfall.exe\" /hide",
        "  blanks kept  ",
        "caf\xE9 \xA3 \xB5",  // ANSI characters above 127
    };
    // The recording platform shows the size the routine passes, which QueryRaw alone cannot
    // reveal.
    RecordingPlatform os;
    for (const std::string& text : texts) {
        SCOPED_TRACE("text \"" + text + "\"");
        nf::WriteRegString(os, nf::kHkeyLocalMachine, path_, "Text", text);
        // The routine passes the text's length, without a terminator...
        EXPECT_EQ(os.setType, nf::kRegSz);
        EXPECT_EQ(os.setSize, text.size());
        // ...but the system stores one terminator all the same: the NT family counts the NUL
        // that follows a non-empty text in memory, the 9x family always stores up to the
        // first NUL and a terminator.
        RawValue raw = QueryRaw(nf::kHkeyLocalMachine, path_, "Text");
        ASSERT_EQ(raw.result, ERROR_SUCCESS);
        EXPECT_EQ(raw.type, DWORD(REG_SZ));
        // On the NT family the empty text is stored as zero bytes. Every other case stores one
        // terminator, so "1" comes back as the two bytes 31 00.
        EXPECT_EQ(raw.bytes, text.empty() && !IsWin9xFamily() ? text : text + '\0');
        EXPECT_EQ(nf::ReadRegString(os, nf::kHkeyLocalMachine, path_, "Text"), text);
    }
}

// The text has 100000 characters cycling a to z, far longer than the readers' other limits, so any
// truncation on reading would show.
TEST_F(Registry, OversizedTextsRoundTrip) {
    std::string text;
    for (int i = 0; i < 100000; ++i) text += char('a' + i % 26);
    nf::WriteRegString(os_, nf::kHkeyLocalMachine, path_, "Long", text);
    EXPECT_EQ(nf::ReadRegString(os_, nf::kHkeyLocalMachine, path_, "Long"), text);
    // Stored without any terminator, the reader still takes the whole text.
    SetRaw(nf::kHkeyLocalMachine, path_, "Bare", REG_SZ, text);
    // The stored size equals the text length, which shows that this value really has no
    // terminator.
    EXPECT_EQ(QueryRaw(nf::kHkeyLocalMachine, path_, "Bare").bytes.size(), text.size());
    EXPECT_EQ(nf::ReadRegString(os_, nf::kHkeyLocalMachine, path_, "Bare"), text);
}

TEST_F(Registry, ValuesOfEveryTypeReadAsNumberAndText) {
    struct Case {
        const char* what;
        DWORD type;
        std::string bytes;
        std::int32_t number;
        std::string text;
    };
    // The cases show what the expectations encode. Only REG_DWORD yields a number, so text "1" and
    // a four-byte binary both read as 0. The text reader stops at the first NUL, so the bytes of
    // 0x00434241 read as "ABC", REG_MULTI_SZ gives only "one", and REG_NONE gives "" despite its
    // data.
    const Case cases[] = {
        {"text \"1\" where a number is expected", REG_SZ, "1", 0, "1"},
        {"text \"1\" with its terminator", REG_SZ, std::string("1\0", 2), 0, "1"},
        {"text longer than a number", REG_SZ, "12345678", 0, "12345678"},
        {"text with a NUL in the middle", REG_SZ, std::string("ab\0cd", 5), 0, "ab"},
        {"text starting with a NUL", REG_SZ, std::string("\0ab", 3), 0, ""},
        {"empty text", REG_SZ, "", 0, ""},
        {"number whose bytes end in a NUL", REG_DWORD, Dword(0x00434241), 0x00434241, "ABC"},
        {"number without a NUL byte", REG_DWORD, Dword(0x44434241), 0x44434241, "ABCD"},
        {"number 0", REG_DWORD, Dword(0), 0, ""},
        {"number 1", REG_DWORD, Dword(1), 1, "\x01"},
        {"binary of a number's size", REG_BINARY, Dword(1), 0, "\x01"},
        {"binary with a NUL", REG_BINARY, std::string("xy\0z", 4), 0, "xy"},
        {"REG_NONE with data", REG_NONE, "abc", 0, ""},
        {"unexpanded text", REG_EXPAND_SZ, "%SystemRoot%\\x", 0, "%SystemRoot%\\x"},
        {"list of texts", REG_MULTI_SZ, std::string("one\0two\0\0", 9), 0, "one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same name is rewritten for each case, so the value's type changes from case to case
        // while the key stays.
        SetRaw(nf::kHkeyLocalMachine, path_, "Value", c.type, c.bytes);
        RawValue raw = QueryRaw(nf::kHkeyLocalMachine, path_, "Value");
        ASSERT_EQ(raw.result, ERROR_SUCCESS);
        ASSERT_EQ(raw.type, c.type);
        ASSERT_EQ(raw.bytes, c.bytes);  // the system hands back what was stored
        EXPECT_EQ(nf::ReadRegNumber(os_, nf::kHkeyLocalMachine, path_, "Value"), c.number);
        EXPECT_EQ(nf::ReadRegString(os_, nf::kHkeyLocalMachine, path_, "Value"), c.text);
    }
}

// std::function lets the three writers of different shape run through the same loop body.
TEST_F(Registry, WritersCreateEveryMissingParentKey) {
    const std::pair<const char*, std::function<void(const std::string&)>> writers[] = {
        {"WriteRegNumber",
         [&](const std::string& path) {
             nf::WriteRegNumber(os_, nf::kHkeyLocalMachine, path, "Value", 7);
         }},
        {"WriteRegString",
         [&](const std::string& path) {
             nf::WriteRegString(os_, nf::kHkeyLocalMachine, path, "Value", "seven");
         }},
        {"CreateRegKey",
         [&](const std::string& path) { nf::CreateRegKey(os_, nf::kHkeyLocalMachine, path); }},
    };
    for (const auto& [what, write] : writers) {
        SCOPED_TRACE(what);
        // Each writer starts with the test key removed, so all four levels must be created by that
        // writer alone.
        DeleteTree(nf::kHkeyLocalMachine, path_);
        write(path_ + "\\A\\B\\C");
        EXPECT_TRUE(KeyExists(nf::kHkeyLocalMachine, path_));
        EXPECT_TRUE(KeyExists(nf::kHkeyLocalMachine, path_ + "\\A"));
        EXPECT_TRUE(KeyExists(nf::kHkeyLocalMachine, path_ + "\\A\\B"));
        EXPECT_TRUE(KeyExists(nf::kHkeyLocalMachine, path_ + "\\A\\B\\C"));
    }
    EXPECT_EQ(nf::ReadRegNumber(os_, nf::kHkeyLocalMachine, path_ + "\\A\\B\\C", "Value"), 0)
        << "CreateRegKey stores no value";
    // The deepest key holds no value of any type, not merely no number.
    EXPECT_EQ(RawValueNames(nf::kHkeyLocalMachine, path_ + "\\A\\B\\C").size(), 0u);
}

TEST_F(Registry, ReadersAndDeletersNeverCreateKeys) {
    const std::string missing = path_ + "\\Missing\\Deeper";
    EXPECT_EQ(nf::ReadRegNumber(os_, nf::kHkeyLocalMachine, missing, "Value"), 0);
    EXPECT_EQ(nf::ReadRegString(os_, nf::kHkeyLocalMachine, missing, "Value"), "");
    // Enumerating a missing key gives an empty list instead of creating the key.
    EXPECT_TRUE(nf::EnumRegValues(os_, nf::kHkeyLocalMachine, missing).empty());
    nf::DeleteRegValue(os_, nf::kHkeyLocalMachine, missing, "Value");
    // Deleting a missing key reports the system's not-found code.
    EXPECT_EQ(nf::DeleteRegKey(os_, nf::kHkeyLocalMachine, missing), nf::kErrorFileNotFound);
    // Even the test key above the missing path must still be absent after all these calls.
    EXPECT_FALSE(KeyExists(nf::kHkeyLocalMachine, path_));
    EXPECT_FALSE(KeyExists(nf::kHkeyLocalMachine, missing));

    // A key that exists but lacks the value.
    nf::WriteRegString(os_, nf::kHkeyLocalMachine, path_, "Other", "kept");
    EXPECT_EQ(nf::ReadRegNumber(os_, nf::kHkeyLocalMachine, path_, "Value"), 0);
    EXPECT_EQ(nf::ReadRegString(os_, nf::kHkeyLocalMachine, path_, "Value"), "");
    // Exactly one value exists, so the failed reads added nothing to the key.
    EXPECT_EQ(RawValueNames(nf::kHkeyLocalMachine, path_), std::vector<std::string>{"Other"});
}

TEST_F(Registry, DeleteRegValueRemovesOnlyThatValue) {
    nf::WriteRegNumber(os_, nf::kHkeyLocalMachine, path_, "Gone", 1);
    nf::WriteRegString(os_, nf::kHkeyLocalMachine, path_, "Kept", "yes");
    nf::DeleteRegValue(os_, nf::kHkeyLocalMachine, path_, "Gone");
    EXPECT_EQ(QueryRaw(nf::kHkeyLocalMachine, path_, "Gone").result, ERROR_FILE_NOT_FOUND);
    nf::DeleteRegValue(os_, nf::kHkeyLocalMachine, path_, "Gone");  // already absent
    // Deleting a name that was never written leaves the remaining values unchanged.
    nf::DeleteRegValue(os_, nf::kHkeyLocalMachine, path_, "Never there");
    EXPECT_EQ(RawValueNames(nf::kHkeyLocalMachine, path_), std::vector<std::string>{"Kept"});
    EXPECT_EQ(nf::ReadRegString(os_, nf::kHkeyLocalMachine, path_, "Kept"), "yes");
}

TEST_F(Registry, DeleteRegKeyReturnsTheSystemResult) {
    const std::string leaf = path_ + "\\Leaf";
    nf::WriteRegNumber(os_, nf::kHkeyLocalMachine, leaf, "Value", 1);
    EXPECT_EQ(nf::DeleteRegKey(os_, nf::kHkeyLocalMachine, leaf), nf::kErrorSuccess);
    EXPECT_FALSE(KeyExists(nf::kHkeyLocalMachine, leaf));
    // Only the leaf goes, and its parent test key stays.
    EXPECT_TRUE(KeyExists(nf::kHkeyLocalMachine, path_));
    EXPECT_EQ(nf::DeleteRegKey(os_, nf::kHkeyLocalMachine, leaf), nf::kErrorFileNotFound);

    // A key with sub-keys: the NT family refuses it, the 9x family deletes the whole tree.
    const std::string parent = path_ + "\\Parent";
    nf::CreateRegKey(os_, nf::kHkeyLocalMachine, parent + "\\Child");
    // The result depends on the family, so the expectations branch on the reported version.
    long result = nf::DeleteRegKey(os_, nf::kHkeyLocalMachine, parent);
    if (IsWin9xFamily()) {
        EXPECT_EQ(result, nf::kErrorSuccess);
        EXPECT_FALSE(KeyExists(nf::kHkeyLocalMachine, parent));
    } else {
        EXPECT_EQ(result, nf::kErrorAccessDenied);
        EXPECT_TRUE(KeyExists(nf::kHkeyLocalMachine, parent + "\\Child"));
    }
}

TEST_F(Registry, EnumRegValuesListsNamesAndDataInRegistryOrder) {
    nf::WriteRegString(os_, nf::kHkeyLocalMachine, path_, "zeta", "written first");
    nf::WriteRegString(os_, nf::kHkeyLocalMachine, path_, "Alpha", "second");
    nf::WriteRegNumber(os_, nf::kHkeyLocalMachine, path_, "mid", 0x00434241);
    nf::WriteRegString(os_, nf::kHkeyLocalMachine, path_, "empty", "");
    // This value's text is cut by a NUL, so it is listed as "host".
    SetRaw(nf::kHkeyLocalMachine, path_, "cut", REG_SZ, std::string("host\0rest", 9));

    const std::vector<std::pair<std::string, std::string>> data = {
        {"zeta", "written first"}, {"Alpha", "second"}, {"mid", "ABC"}, {"empty", ""},
        {"cut", "host"},
    };
    std::vector<nf::RegPair> expected;
    // The expected list is laid out in the order the registry enumerates, since that order may be
    // by name or by writing.
    for (const std::string& name : RawValueNames(nf::kHkeyLocalMachine, path_))
        for (const auto& pair : data)
            if (pair.first == name) expected.push_back(pair);
    // Every written value must appear in the enumeration exactly once.
    ASSERT_EQ(expected.size(), data.size());
    EXPECT_EQ(nf::EnumRegValues(os_, nf::kHkeyLocalMachine, path_), expected);
}

// The limits in the cases are a name of 254 characters, which is listed, and 255, which is not.
// Data of 255 bytes is listed and 256 is not. An entry that does not fit ends the listing, so "z"
// after it is missing as well.
TEST_F(Registry, EnumRegValuesEndsAtAValueTooLargeForItsBuffers) {
    struct Case {
        const char* what;
        std::string name;
        std::string data;
        bool listed;
    };
    const Case cases[] = {
        {"name of 254 characters", "m" + std::string(253, 'n'), "data", true},
        {"name of 255 characters", "m" + std::string(254, 'n'), "data", false},
        {"data of 255 bytes", "m", std::string(255, 'd'), true},
        {"data of 256 bytes", "m", std::string(256, 'd'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty key, so values from the previous case cannot affect the
        // order.
        DeleteTree(nf::kHkeyLocalMachine, path_);
        // Named and written in the same order, so the registry lists them in that order
        // whether it sorts by name or keeps the order of writing.
        SetRaw(nf::kHkeyLocalMachine, path_, "a", REG_SZ, "before");
        SetRaw(nf::kHkeyLocalMachine, path_, c.name, REG_SZ, c.data);
        SetRaw(nf::kHkeyLocalMachine, path_, "z", REG_SZ, "after");
        ASSERT_EQ(RawValueNames(nf::kHkeyLocalMachine, path_),
                  (std::vector<std::string>{"a", c.name, "z"}));
        // "a" comes before the oversized entry, so it is listed in every case.
        std::vector<nf::RegPair> expected = {{"a", "before"}};
        if (c.listed) {
            expected.emplace_back(c.name, c.data);
            expected.emplace_back("z", "after");
        }
        EXPECT_EQ(nf::EnumRegValues(os_, nf::kHkeyLocalMachine, path_), expected);
    }
}

}  // namespace
