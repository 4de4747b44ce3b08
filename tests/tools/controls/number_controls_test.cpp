#include "app/tools/controls/number_controls.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/tools/controls/notch_slider_rules.h"

namespace nimbril {
namespace number_controls_test {

TEST(Stepper, ButtonsTargetOneStepAndDisableOutsideTheRange) {
    struct Case {
        double value;
        ToolFieldKind::Number field;
        StepperButton minus;
        StepperButton plus;
    };
    const Case cases[] = {
        {1, {1.0, 10.0, 1.0, {}}, {0, false}, {2, true}},
        {9, {1.0, 10.0, 2.0, {}}, {7, true}, {11, false}},
        {10, {1.0, 10.0, 1.0, {}}, {9, true}, {11, false}},
        // Outside the range stays until a press moves it in.
        {20, {1.0, 10.0, 1.0, {}}, {19, false}, {21, false}},
        {0, {1.0, 10.0, 1.0, {}}, {-1, false}, {1, true}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberControls::minus(c.value, c.field), c.minus) << c.value;
        EXPECT_EQ(NumberControls::plus(c.value, c.field), c.plus) << c.value;
    }
}

TEST(Stepper, TextPutsShortSymbolsDirectlyAfterTheValue) {
    struct Case {
        std::optional<std::string> unit;
        std::string text;
    };
    const Case cases[] = {{"%", "3%"}, {"°C", "3°C"}, {"px", "3 px"}, {"items", "3 items"}, {"", "3"}, {{}, "3"}};
    for (const auto& c : cases) {
        EXPECT_EQ(NumberControls::stepperText(3, c.unit, "en_US"), c.text);
    }
}

TEST(NumberInput, SlidesOnlyWithBothBounds) {
    struct Case {
        ToolFieldKind::Number field;
        bool slider;
        double step;
        int digits;
    };
    const Case cases[] = {
        {{0.0, 1.0, {}, {}}, true, 0.01, 0}, {{0.0, 1.0, 0.05, {}}, true, 0.05, 2},
        {{0.0, 500.0, 1.0, {}}, true, 1, 0}, {{5.0, {}, {}, {}}, false, 0.01, 0},
        {{{}, {}, {}, {}}, false, 0.01, 0},  {{10.0, 1.0, {}, {}}, false, -0.09, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberControls::hasSlider(c.field), c.slider);
        EXPECT_DOUBLE_EQ(NumberControls::sliderStep(c.field), c.step);
        EXPECT_EQ(NumberControls::readOutDigits(c.field), c.digits);
    }
    EXPECT_EQ(NumberControls::readOutText(0.25, {0.0, 1.0, 0.05, {}}, "en_US"), "0.25");
    EXPECT_EQ(NumberControls::readOutText(42, {0.0, 500.0, 1.0, "px"}, "en_US"), "42 px");
}

TEST(NotchSlider, SnapsToTheStepFromZeroThenClamps) {
    struct Case {
        NotchSliderRules rules;
        double x;  // pointer position in a 114-point slider with a 14-point knob
        std::optional<double> written;
    };
    // The travel runs from x 7 to x 107: x = 7 + 100 p.
    const Case cases[] = {
        {{1, 10, 2}, 0, 2},
        {{1, 10, 2}, 200, 10},
        {{0, 1, 0.25}, 7 + 37, 0.25},
        {{0, 1, 0.25}, 7 + 38, 0.5},
        {{0, 1, 0.25}, -50, std::nullopt},  // already at 0
        {{3, 3, 1}, 80, 3},
        {{0, 10, 0}, 57, 5},   // a zero step only clamps
        {{0, 10, -1}, 57, 5},  // so does a negative one
    };
    for (const auto& c : cases) {
        const double candidate = c.rules.candidate(c.x, 114, 14);
        const auto written = c.rules.set(candidate, 0);
        ASSERT_EQ(written.has_value(), c.written.has_value()) << c.x;
        if (written) {
            EXPECT_DOUBLE_EQ(*written, *c.written) << c.x;
        }
    }
}

TEST(NotchSlider, PlacesTheKnobAndStepsByOne) {
    const NotchSliderRules rules{0, 10, 1};
    EXPECT_EQ(rules.fraction(5), 0.5);
    EXPECT_EQ(rules.fraction(-3), 0);
    EXPECT_EQ(rules.fraction(30), 1);
    EXPECT_EQ((NotchSliderRules{3, 3, 1}.fraction(3)), 0);
    EXPECT_EQ(rules.increment(10), std::nullopt);
    EXPECT_EQ(rules.increment(4), 5);
    EXPECT_EQ(rules.decrement(0), std::nullopt);
    EXPECT_EQ(rules.set(4.4, 4), std::nullopt);  // within one step writes nothing
    // Equal bounds write the lower bound when the value differs.
    EXPECT_EQ((NotchSliderRules{3, 3, 1}.set(9, 1)), 3);
    // A slider no wider than its knob divides by 1.
    EXPECT_DOUBLE_EQ(rules.candidate(7.5, 14.5, 14), 5);
    EXPECT_FALSE(rules.set(std::nan(""), 0));
}

}  // namespace number_controls_test
}  // namespace nimbril
