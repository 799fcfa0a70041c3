// The schedule's dates against the real system: the short date form set in the user's
// Control Panel values is the one dates are written and read in. The test sets the form itself
// and puts the user's own back afterwards.
#include "schedule/date_texts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/win32/win32_platform.h"
#include "platform/win32/windows_lean.h"

namespace {

constexpr const char* kInternational = "Control Panel\\International";

class SystemDateTexts : public ::testing::Test {
protected:
    void SetUp() override {
        char buffer[80] = {};
        DWORD size = sizeof buffer, type = 0;
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kInternational, 0, KEY_QUERY_VALUE, &key),
                  ERROR_SUCCESS);
        hadForm_ = RegQueryValueExA(key, "sShortDate", nullptr, &type,
                                    reinterpret_cast<BYTE*>(buffer), &size) == ERROR_SUCCESS;
        RegCloseKey(key);
        if (hadForm_) userForm_ = buffer;
    }
    void TearDown() override {
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kInternational, 0, KEY_SET_VALUE, &key),
                  ERROR_SUCCESS);
        if (hadForm_)
            SetForm(key, userForm_);
        else
            RegDeleteValueA(key, "sShortDate");
        RegCloseKey(key);
    }
    static void SetForm(HKEY key, const std::string& form) {
        ASSERT_EQ(
            RegSetValueExA(key, "sShortDate", 0, REG_SZ,
                           reinterpret_cast<const BYTE*>(form.c_str()), DWORD(form.size() + 1)),
            ERROR_SUCCESS);
    }
    static void UseForm(const std::string& form) {
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kInternational, 0, KEY_SET_VALUE, &key),
                  ERROR_SUCCESS);
        SetForm(key, form);
        RegCloseKey(key);
    }

    nf::Win32Platform os;
    bool hadForm_ = false;
    std::string userForm_;
};

// Wine reads the user's conventions once per process and keeps them, so each form is tried in
// a process of its own: ctest runs this test once per form, named in NF_SHORT_DATE_FORM (the
// first form when it is not set).
TEST_F(SystemDateTexts, DatesFollowTheShortDateFormSetByTheUser) {
    const nf::Date newYearsEve{2026, 12, 31}, today{2026, 1, 5};
    struct Case {
        const char* form;
        const char* eve;
        const char* today;
    } cases[] = {
        {"dd.MM.yyyy", "31.12.2026", "05.01.2026"},
        {"yyyy-MM-dd", "2026-12-31", "2026-01-05"},
        {"d/M/yy", "31/12/26", "5/1/26"},
    };
    const char* wanted = std::getenv("NF_SHORT_DATE_FORM");
    const Case* chosen = &cases[0];
    for (const Case& c : cases)
        if (wanted && std::string(wanted) == c.form) chosen = &c;
    ASSERT_TRUE(!wanted || std::string(wanted) == chosen->form) << "no case for " << wanted;
    const Case& c = *chosen;

    UseForm(c.form);
    EXPECT_EQ(nf::ShortDateForm(os), c.form);
    EXPECT_EQ(nf::ShortDateText(os, newYearsEve), c.eve);
    EXPECT_EQ(nf::ShortDateText(os, today), c.today);
    EXPECT_EQ(nf::ReadShortDate(os, c.eve, today), newYearsEve);
    EXPECT_EQ(nf::ReadShortDate(os, c.today, today), today);
    EXPECT_TRUE(nf::IsToday(os, c.today, today));
    EXPECT_FALSE(nf::IsToday(os, c.eve, today));
    EXPECT_EQ(nf::ShortDateText(os, {2026, 2, 30}), "") << "no such day";
}

TEST_F(SystemDateTexts, StoredTimesUseTheSystemsSeparator) {
    const char separator = nf::TimeSeparator(os);
    EXPECT_EQ(separator, ':');
    const std::string stored = nf::DownTimeText({22, 30}, separator);
    EXPECT_EQ(stored, "22:30");
    EXPECT_EQ(nf::ParseDownTime(stored, separator), (nf::TimeOfDay{22, 30}));
    EXPECT_EQ(nf::ParseDownTime(nf::DownTimeText12(10, 30, true, separator), separator),
              (nf::TimeOfDay{22, 30}));
}

TEST(NetworkShutdown, TheAbortIsFoundAtRunTime) {
    // With nothing to abort Windows refuses and Wine reports success; either way the call was
    // found. (The request itself is not made here: on Windows it would shut this computer down.)
    nf::Win32Platform os;
    EXPECT_TRUE(os.AbortSystemShutdown(nullptr) ||
                os.GetLastError() != nf::kErrorCallNotImplemented);
}

}  // namespace
