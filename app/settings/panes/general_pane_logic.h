#pragma once

#include <array>
#include <optional>
#include <string>

#include "app/system/launch_at_login.h"

namespace nimbril {

// What the General pane shows and stores, apart from drawing it.
namespace GeneralPaneLogic {

// The hover delay slider: 0 to 400 in steps of 10.
inline constexpr int kHoverDelayMaximum = 400;
inline constexpr int kHoverDelayStep = 10;
// The slider's position as stored: truncated towards zero, kept inside the slider's range (a
// position that is no number stores 0).
int hoverDelayFromSlider(double position);
// "90 ms".
std::string hoverDelayText(int milliseconds);

// The reminder picker's values, in order, and how each reads: "Off", "2 minutes", ...
inline constexpr std::array<int, 5> kReminderChoices{0, 2, 5, 10, 15};
std::string reminderLabel(int minutes);

// A minute of the day as a time picker shows it and back.
struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};
// Minutes outside one day wrap into it.
TimeOfDay timeOfDay(int minuteOfDay);
int minuteOfDay(TimeOfDay time);

// The launch-at-login row: the toggle's position and the note below it.
struct LoginRow {
    enum class Tone { none, warning, error };
    bool on = false;
    Tone tone = Tone::none;
    std::string note;
    friend bool operator==(const LoginRow&, const LoginRow&) = default;
};
LoginRow loginRow(const LaunchAtLogin::Status& status);

}  // namespace GeneralPaneLogic
}  // namespace nimbril
