/*
 * Tests TimedMsg, which shows an owned message box that counts the lead time down once a second.
 * When the count reaches zero on a box that has the Do it button, TimedMsg focuses that button and
 * posts a press and release to it. The simulated OS serves all four services the notice needs.
 * whileBoxShown runs while the box is open to advance the clock or post clicks, and every text the
 * box showed is kept for checking. RemainingText is tested on its own for the mm:ss form.
 */
#include "schedule/timed_msg.h"

#include "fixture.h"

namespace nf::test {
namespace {

constexpr Handle kMainWindow = 0x77;

class TimedMsgTest : public SimTest {
protected:
    // The same window hosts the timer and owns the box. Only the style, the lead time in
    // milliseconds and the password option vary.
    TimedMsgParams Params(std::int32_t leadTime, std::uint32_t style, bool usePassword = false) {
        TimedMsgParams p;
        p.timerWindow = kMainWindow;
        p.ownerWindow = kMainWindow;
        p.style = style;
        p.leadTime = leadTime;
        p.title = "Timed Shutdown";
        p.actionName = "ShutDown";
        p.usePassword = usePassword;
        return p;
    }
    // The first line of each text the box showed, from its time on.
    static std::vector<std::string> Remaining(const sim::SimMessageBox& box) {
        std::vector<std::string> out;
        const std::string lead = "automatically in ";
        for (const std::string& text : box.texts) {
            // The slice starts after the fixed lead-in phrase and ends at the first CRLF, so the
            // time keeps its padding blanks.
            auto at = text.find(lead) + lead.size();
            out.push_back(text.substr(at, text.find("\r\n") - at));
        }
        return out;
    }
    TimedMsg notice{os, os, os, os};
};

// A 5000 ms lead shows 00:05 down to 00:00, six texts, and the box ends exactly 5000 ticks after
// it opened with 6, the Do it id. The loop only advances time, in 100 ms steps, until some button
// is clicked.
TEST_F(TimedMsgTest, CountsDownEverySecondAndPressesDoItAtZero) {
    std::uint32_t openedAt = os.tickCount;
    os.whileBoxShown = [&](sim::SimMessageBox& box) {
        for (int i = 0; i < 100 && box.clicked == 0; ++i) os.Advance(100);
    };
    TimedMsgParams p = Params(5000, 0x1043);
    EXPECT_EQ(notice.TimedMsgBox(p), 6);
    EXPECT_EQ(os.tickCount - openedAt, 5000u);

    ASSERT_EQ(os.ownedBoxes.size(), 1u);
    const sim::SimMessageBox& box = os.ownedBoxes[0];
    EXPECT_EQ(box.owner, kMainWindow);
    EXPECT_EQ(box.title, "Timed Shutdown");
    EXPECT_EQ(box.style, 0x1043u);
    EXPECT_EQ(box.items.at(6), "Do it");
    EXPECT_EQ(box.items.at(7), "Wait");
    EXPECT_EQ(box.items.at(2), "Abort");
    EXPECT_EQ(Remaining(box),
              (std::vector<std::string>{"00:05          ", "00:04          ", "00:03          ",
                                        "00:02          ", "00:01          ", "00:00          "}));
    EXPECT_EQ(box.texts[0],
              "''ShutDown'' Operation will begin automatically in 00:05          \r\n\r\n"
              "To start operation immediately, click ''Do It''\r\n"
              "To wait 5 minuts click ''Wait''\r\n"
              "To abort operation, click ''Abort''");
    EXPECT_FALSE(os.activationHookSet()) << "the hook lives only until the box opens";
    EXPECT_EQ(os.timerCount(), 0u);
    // The end button gets the focus and a press and release, after the waiting messages ran.
    auto focus = std::find(os.calls.begin(), os.calls.end(),
                           "SetFocus(" + sim::Hex(box.buttons.at(6)) + ")");
    ASSERT_NE(focus, os.calls.end());
    EXPECT_EQ(*(focus + 1), "DoEvents");
    EXPECT_EQ(*(focus + 2), "PostMessage(" + sim::Hex(box.buttons.at(6)) + ",0x201,0,0)");
    EXPECT_EQ(*(focus + 3), "PostMessage(" + sim::Hex(box.buttons.at(6)) + ",0x202,0,0)");
}

// With the password option, Abort is left out and only Do it and Wait remain. A Wait press after 3
// s returns 7 with 00:27 as the last text, and the timer is gone.
TEST_F(TimedMsgTest, TwoButtonsWithThePasswordAndWaitStopsTheCount) {
    os.whileBoxShown = [&](sim::SimMessageBox& box) {
        os.Advance(3000);
        os.PostMessage(box.buttons.at(7), kWmLButtonDown, 0, 0);
        os.PostMessage(box.buttons.at(7), kWmLButtonUp, 0, 0);
    };
    TimedMsgParams p = Params(30000, 0x1044, true);
    EXPECT_EQ(notice.TimedMsgBox(p), 7);
    const sim::SimMessageBox& box = os.ownedBoxes[0];
    EXPECT_EQ(box.items.count(2), 0u);
    EXPECT_EQ(box.items.at(6), "Do it");
    EXPECT_EQ(box.items.at(7), "Wait");
    EXPECT_EQ(box.texts.back().find("Abort"), std::string::npos);
    EXPECT_EQ(Remaining(box).back(), "00:27          ");
    EXPECT_EQ(os.timerCount(), 0u) << "Wait stops the count";

    // The next notice starts from the full lead time again.
    os.whileBoxShown = [&](sim::SimMessageBox& next) {
        os.Advance(1000);
        os.PostMessage(next.buttons.at(6), kWmLButtonUp, 0, 0);
    };
    EXPECT_EQ(notice.TimedMsgBox(p), 6);
    EXPECT_EQ(Remaining(os.ownedBoxes[1]),
              (std::vector<std::string>{"00:30          ", "00:29          "}));
}

TEST_F(TimedMsgTest, AnUnansweredBoxWithoutItsEndButtonStaysAfterTheCount) {
    // A box without the end button: the count stops at zero and the user's answer counts.
    os.whileBoxShown = [&](sim::SimMessageBox&) { os.Advance(10000); };
    // With this style nothing is pressed at zero. The count stays at 00:00 after six texts, and
    // the answer queued with Expect, kIdOk, is returned.
    TimedMsgParams p = Params(5000, 0x1040);
    os.Expect(TimedNoticeText("ShutDown", "00:05", false), 0x1040, "Timed Shutdown", kIdOk);
    EXPECT_EQ(notice.TimedMsgBox(p), kIdOk);
    EXPECT_EQ(Remaining(os.ownedBoxes[0]).back(), "00:00          ");
    EXPECT_EQ(os.ownedBoxes[0].texts.size(), 6u) << "no tick after the count stopped";
}

// Seconds left are the lead time in seconds minus the elapsed seconds, never below zero, printed
// as two-digit minutes and seconds around the separator. The leads 0 and -1000 both count as 30 s:
// for -1000 with 2 s elapsed, 30 - 2 = 28, shown as 00:28.
TEST(RemainingText, MinutesAndSecondsOfTheLeadTimeLeft) {
    struct Case {
        std::int32_t leadTime, elapsed;
        char separator;
        const char* expected;
    };
    for (const Case& c :
         {Case{30000, 0, ':', "00:30"}, Case{90000, 0, ':', "01:30"}, Case{600000, 0, ':', "10:00"},
          Case{600000, 1, ':', "09:59"}, Case{5000, 5, ':', "00:00"}, Case{5000, 7, ':', "00:00"},
          Case{0, 0, ':', "00:30"}, Case{-1000, 2, ':', "00:28"}, Case{60000, 0, '.', "01.00"}})
        EXPECT_EQ(RemainingText(c.leadTime, c.elapsed, c.separator), c.expected)
            << c.leadTime << " ms, " << c.elapsed << " s";
}

}  // namespace
}  // namespace nf::test
