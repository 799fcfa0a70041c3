// The schedule dialog "Timed ShutDown": the action, the time in 24- or 12-hour form, once, daily
// or weekly on chosen days, and the countdown notice's length. OK stores the schedule and arms
// it, Stop disarms it, Cancel and the close glyph keep what is stored.
#pragma once

#include <array>
#include <string>

#include "app/context.h"
#include "schedule/timed_service.h"
#include "settings/resident_settings.h"
#include "ui/controls.h"
#include "ui/dialog.h"

namespace nf {

constexpr std::string_view kHourNotValid = "Please type valid Hour value";
constexpr std::string_view kHourNotValidTitle = "Hour value not valid";
constexpr std::string_view kMinuteNotValid = "Please type valid Minute value";
constexpr std::string_view kMinuteNotValidTitle = "Minute value not valid";
constexpr std::string_view kNoWeeklyDay =
    "Please select at last one day for timed weekly operation.";
constexpr std::string_view kNoTimedAction = "Please select the action to perform.";
constexpr std::string_view kStopTimedQuestion =
    "Are you sure you wish to Stop Timed ShutDown service ?";
constexpr std::string_view kTimedDisabled = "Timed ShutDown service is currently disabled";

class frmScheduler : public Dialog {
public:
    // OK and Stop set timedServiceStoped (false and true) and, on OK, the schedule the service
    // and the settings hold in memory.
    frmScheduler(Context& ctx, TimedService& service, ResidentSettings& settings,
                 bool& timedServiceStoped);

    std::string Title() const override { return "Timed ShutDown"; }
    int Width() const override { return 330; }
    int Height() const override { return 336; }
    std::vector<LayoutItem> Layout() override;
    void Form_Load() override;
    void picClose_Click() override { cmdCancel_Click(); }

    void cmdOk_Click();
    void cmdCancel_Click() { Unload(); }
    void cmdStop_Click();
    // The boxes' checks; false when the value was refused (the focus then stays). Run as the
    // second character is typed they move the focus on; as the focus leaves, it goes where the
    // user sent it.
    bool ValidateHours(bool moveFocus = true);
    bool ValidateMinutes(bool moveFocus = true);

    ComboBox cmbAction{"cmbAction"};
    OptionButton opt24, opt12;
    TextBox txtHours, txtMinuts;
    ComboBox cmb12{"cmb12"};
    std::array<OptionButton, 3> optDuration;
    Control fraWeekly;
    std::array<CheckBox, 8> chkDay;  // 1..7, Sunday to Saturday; 0 unused
    CheckBox chkNotify;
    ComboBox cmbMinuts{"cmbMinuts"};
    Button cmdOk, cmdCancel, cmdStop;
    std::string lblDate;
    bool loading = false;

private:
    void SelectDuration(int index);
    void opt24_Click();
    void opt12_Click();
    void Refuse(std::string_view text, std::string_view title);
    int Ask(std::string_view text, std::uint32_t style, std::string_view title);

    Context& ctx_;
    TimedService& service_;
    ResidentSettings& settings_;
    bool& timedServiceStoped_;
    bool validating_ = false;  // a refusal's message box is up: the focus moves it makes count not
};

}  // namespace nf
