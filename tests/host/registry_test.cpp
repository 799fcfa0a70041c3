/*
 * Tests the registry helpers against the simulated registry. Numbers are stored and read as 32-bit
 * DWORDs, and strings are stored without a terminator and read up to the first NUL. Readers never
 * create keys, while writers create every missing parent. It also covers deleting values and keys,
 * and enumerating name-value pairs, which stops at the first value it cannot read.
 */
#include <climits>

#include "fixture.h"
#include "platform/registry.h"

namespace nf::test {
namespace {

const std::string kKey = "Software\\Korvane\\Nightfall\\Options";
constexpr std::uint32_t HKLM = kHkeyLocalMachine;

using RegistryTest = SimTest;

TEST_F(RegistryTest, NumbersRoundTripAsSigned32BitDwords) {
    // INT_MIN and INT_MAX check that the sign survives the trip through the unsigned DWORD.
    for (std::int32_t value : {0, 1, -1, 13, INT_MAX, INT_MIN}) {
        WriteRegNumber(os, HKLM, kKey, "N", value);
        EXPECT_EQ(ReadRegNumber(os, HKLM, kKey, "N"), value);
    }
    const sim::RegValue* stored = os.FindValue(HKLM, kKey, "N");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->type, kRegDword);
    WriteRegNumber(os, HKLM, kKey, "N", -1);
    // -1 is stored as four 0xFF bytes.
    EXPECT_EQ(os.FindValue(HKLM, kKey, "N")->data, (std::vector<std::uint8_t>{255, 255, 255, 255}));
}

// Only the DWORD type is read as a number. A text value, even one holding 1, and a four-byte
// binary value give 0, while the short DWORD gives its value 7. A missing value or key also gives
// 0.
TEST_F(RegistryTest, NumberOnlyFromADword) {
    os.SetString(HKLM, kKey, "Text1", "1");
    os.SetString(HKLM, kKey, "TextLong", "123456789");  // more than four bytes: the query fails
    os.SetValue(HKLM, kKey, "Binary", kRegBinary, {1, 0, 0, 0});
    os.SetValue(HKLM, kKey, "Short", kRegDword, {7, 0});  // a malformed two-byte DWORD
    EXPECT_EQ(ReadRegNumber(os, HKLM, kKey, "Text1"), 0);
    EXPECT_EQ(ReadRegNumber(os, HKLM, kKey, "TextLong"), 0);
    EXPECT_EQ(ReadRegNumber(os, HKLM, kKey, "Binary"), 0);
    EXPECT_EQ(ReadRegNumber(os, HKLM, kKey, "Short"), 7);
    EXPECT_EQ(ReadRegNumber(os, HKLM, kKey, "Missing"), 0);
    EXPECT_EQ(ReadRegNumber(os, HKLM, "Software\\Nowhere", "N"), 0);
}

TEST_F(RegistryTest, TextIsStoredWithoutTerminatorAndReadUpToTheFirstNul) {
    WriteRegString(os, HKLM, kKey, "T", "hello");
    const sim::RegValue* stored = os.FindValue(HKLM, kKey, "T");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->type, kRegSz);
    // Five bytes: no terminator is written.
    EXPECT_EQ(stored->data.size(), 5u);
    EXPECT_EQ(ReadRegString(os, HKLM, kKey, "T"), "hello");

    // Reading stops at the first NUL: data after it is dropped, a leading NUL gives an empty
    // string, and a stored terminator is not kept.
    os.SetValue(HKLM, kKey, "Nul", kRegSz, {'a', 'b', 0, 'c', 'd'});
    EXPECT_EQ(ReadRegString(os, HKLM, kKey, "Nul"), "ab");
    os.SetValue(HKLM, kKey, "Lead", kRegSz, {0, 'x'});
    EXPECT_EQ(ReadRegString(os, HKLM, kKey, "Lead"), "");
    os.SetValue(HKLM, kKey, "Terminated", kRegSz, {'o', 'k', 0});
    EXPECT_EQ(ReadRegString(os, HKLM, kKey, "Terminated"), "ok");

    // 100000 characters round-trip, so reading is not bound to a small fixed buffer.
    std::string big(100000, 'x');
    WriteRegString(os, HKLM, kKey, "Big", big);
    EXPECT_EQ(ReadRegString(os, HKLM, kKey, "Big"), big);
    WriteRegString(os, HKLM, kKey, "Empty", "");
    EXPECT_EQ(ReadRegString(os, HKLM, kKey, "Empty"), "");
}

TEST_F(RegistryTest, TextOfOtherTypes) {
    os.SetValue(HKLM, kKey, "None", kRegNone, {'a', 'b'});
    os.SetDword(HKLM, kKey, "Dword", 0x00434241);  // "ABC" then NUL
    // REG_NONE data reads as empty, but a DWORD's bytes are read as text up to the NUL in its high
    // byte.
    EXPECT_EQ(ReadRegString(os, HKLM, kKey, "None"), "");
    EXPECT_EQ(ReadRegString(os, HKLM, kKey, "Dword"), "ABC");
}

TEST_F(RegistryTest, ReadersNeverCreateKeys) {
    // Reads of an absent key give empty results and create neither the key nor its parent.
    EXPECT_EQ(ReadRegString(os, HKLM, "Software\\Korvane\\Absent", "T"), "");
    EXPECT_EQ(ReadRegNumber(os, HKLM, "Software\\Korvane\\Absent", "N"), 0);
    EXPECT_TRUE(EnumRegValues(os, HKLM, "Software\\Korvane\\Absent").empty());
    EXPECT_FALSE(os.KeyExists(HKLM, "Software\\Korvane\\Absent"));
    EXPECT_FALSE(os.KeyExists(HKLM, "Software\\Korvane"));
}

TEST_F(RegistryTest, WritersCreateEveryMissingParent) {
    // Each writer creates the whole missing chain of keys, not just the last level.
    WriteRegNumber(os, HKLM, "Software\\A\\B\\C", "N", 5);
    WriteRegString(os, HKLM, "Software\\D\\E", "T", "t");
    CreateRegKey(os, HKLM, "Software\\F\\G");
    EXPECT_EQ(ReadRegNumber(os, HKLM, "Software\\A\\B\\C", "N"), 5);
    EXPECT_EQ(ReadRegString(os, HKLM, "Software\\D\\E", "T"), "t");
    EXPECT_TRUE(os.KeyExists(HKLM, "Software\\F\\G"));
}

TEST_F(RegistryTest, DeletingValuesAndKeys) {
    WriteRegNumber(os, HKLM, kKey, "N", 1);
    DeleteRegValue(os, HKLM, kKey, "N");
    EXPECT_EQ(os.FindValue(HKLM, kKey, "N"), nullptr);
    DeleteRegValue(os, HKLM, kKey, "N");                 // absent value: nothing changes
    DeleteRegValue(os, HKLM, "Software\\Nowhere", "N");  // absent key: nothing is created
    EXPECT_FALSE(os.KeyExists(HKLM, "Software\\Nowhere"));

    CreateRegKey(os, HKLM, "Software\\Korvane\\Nightfall\\Remote\\Machines");
    // DeleteRegKey returns 0 only on success: a key with a subkey is refused, and a second delete
    // of the same key fails.
    EXPECT_NE(DeleteRegKey(os, HKLM, "Software\\Korvane\\Nightfall\\Remote"), 0);  // has a subkey
    EXPECT_EQ(DeleteRegKey(os, HKLM, "Software\\Korvane\\Nightfall\\Remote\\Machines"), 0);
    EXPECT_NE(DeleteRegKey(os, HKLM, "Software\\Korvane\\Nightfall\\Remote\\Machines"), 0);
}

TEST_F(RegistryTest, EnumerationListsPairsInOrderAndStopsAtTheFirstFailure) {
    const std::string machines = "Software\\Korvane\\Nightfall\\Remote\\Machines";
    os.SetString(HKLM, machines, "ALPHA", "ALPHA");
    os.SetValue(HKLM, machines, "BETA", kRegSz, {'B', 'E', 'T', 'A', 0, 'x'});
    // A 254-character name and 255 characters of data still fit. The 255-character name fails and
    // ends the walk, so AFTER is never listed.
    os.SetString(HKLM, machines, std::string(254, 'n'), "longest name that fits");
    os.SetString(HKLM, machines, "DATA255", std::string(255, 'd'));
    os.SetString(HKLM, machines, std::string(255, 'n'), "too long a name");
    os.SetString(HKLM, machines, "AFTER", "AFTER");

    auto pairs = EnumRegValues(os, HKLM, machines);
    ASSERT_EQ(pairs.size(), 4u);
    // BETA's data is cut at its NUL.
    EXPECT_EQ(pairs[0], (RegPair{"ALPHA", "ALPHA"}));
    EXPECT_EQ(pairs[1], (RegPair{"BETA", "BETA"}));
    EXPECT_EQ(pairs[2].first.size(), 254u);
    EXPECT_EQ(pairs[3].second, std::string(255, 'd'));

    // A 256-character value first in the key ends the walk before AFTER, giving nothing.
    os.SetString(HKLM, "Software\\Other", "OVER", std::string(256, 'd'));
    os.SetString(HKLM, "Software\\Other", "AFTER", "AFTER");
    EXPECT_TRUE(EnumRegValues(os, HKLM, "Software\\Other").empty());
}

}  // namespace
}  // namespace nf::test
