#include "app/settings/panes/general_pane_logic.h"

#include <cmath>

namespace nimbril::GeneralPaneLogic {

int hoverDelayFromSlider(double position) {
    if (!(position > 0)) return 0;  // also NaN
    if (position >= kHoverDelayMaximum) return kHoverDelayMaximum;
    return static_cast<int>(std::trunc(position));
}

std::string hoverDelayText(int milliseconds) { return std::to_string(milliseconds) + " ms"; }

std::string reminderLabel(int minutes) {
    if (minutes == 0) return "Off";
    return std::to_string(minutes) + " minutes";
}

TimeOfDay timeOfDay(int minuteOfDay) {
    constexpr int kDay = 24 * 60;
    const int wrapped = ((minuteOfDay % kDay) + kDay) % kDay;
    return {wrapped / 60, wrapped % 60};
}

int minuteOfDay(TimeOfDay time) { return time.hour * 60 + time.minute; }

LoginRow loginRow(const LaunchAtLogin::Status& status) {
    using Kind = LaunchAtLogin::Status::Kind;
    switch (status.kind) {
        case Kind::disabled:
            return {false, LoginRow::Tone::none, {}};
        case Kind::enabled:
            return {true, LoginRow::Tone::none, {}};
        case Kind::requiresApproval:
            return {true, LoginRow::Tone::warning, "Needs approval in the desktop’s startup settings"};
        case Kind::failed:
            return {false, LoginRow::Tone::error, status.message};
    }
    return {};
}

}  // namespace nimbril::GeneralPaneLogic
