#include "app/settings/panes/general_pane_logic.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace nimbril {
namespace general_pane_logic_test {

using namespace GeneralPaneLogic;

TEST(GeneralPaneLogic, TheSliderStoresTruncatedPositionsInsideItsRange) {
    struct Case {
        double position;
        int stored;
    };
    const Case cases[] = {
        {0, 0},
        {90, 90},
        {99.9, 99},
        {400, 400},
        {400.5, 400},
        {1e300, 400},
        {-5, 0},
        {-0.5, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), 400},
    };
    for (const Case& c : cases) EXPECT_EQ(hoverDelayFromSlider(c.position), c.stored) << c.position;
}

TEST(GeneralPaneLogic, TheDelayReadsInMilliseconds) {
    EXPECT_EQ(hoverDelayText(90), "90 ms");
    EXPECT_EQ(hoverDelayText(400), "400 ms");
    EXPECT_EQ(hoverDelayText(0), "0 ms");
}

TEST(GeneralPaneLogic, ReminderChoicesAndTheirLabels) {
    const char* labels[] = {"Off", "2 minutes", "5 minutes", "10 minutes", "15 minutes"};
    for (std::size_t i = 0; i < kReminderChoices.size(); ++i) EXPECT_EQ(reminderLabel(kReminderChoices[i]), labels[i]);
}

TEST(GeneralPaneLogic, MinutesOfTheDayAndTimesOfDay) {
    struct Case {
        int minutes;
        TimeOfDay time;
    };
    const Case cases[] = {{1350, {22, 30}}, {360, {6, 0}}, {540, {9, 0}},
                          {1080, {18, 0}},  {0, {0, 0}},   {1439, {23, 59}}};
    for (const Case& c : cases) {
        EXPECT_EQ(timeOfDay(c.minutes), c.time) << c.minutes;
        EXPECT_EQ(minuteOfDay(c.time), c.minutes) << c.minutes;
    }
    EXPECT_EQ(timeOfDay(1440), (TimeOfDay{0, 0}));
    EXPECT_EQ(timeOfDay(-30), (TimeOfDay{23, 30}));
}

TEST(GeneralPaneLogic, TheLoginRowFollowsTheStatus) {
    using Kind = LaunchAtLogin::Status::Kind;
    using Tone = LoginRow::Tone;
    struct Case {
        LaunchAtLogin::Status status;
        LoginRow row;
    };
    const Case cases[] = {
        {{Kind::disabled, {}}, {false, Tone::none, {}}},
        {{Kind::enabled, {}}, {true, Tone::none, {}}},
        {{Kind::requiresApproval, {}}, {true, Tone::warning, "Needs approval in the desktop’s startup settings"}},
        {{Kind::failed, "The autostart entry could not be removed."},
         {false, Tone::error, "The autostart entry could not be removed."}},
    };
    for (const Case& c : cases) EXPECT_EQ(loginRow(c.status), c.row) << c.row.note;
}

}  // namespace general_pane_logic_test
}  // namespace nimbril
