#include "app/notch/options/option_stepper.h"

#include <limits>

#include <gtest/gtest.h>

namespace nimbril {
namespace option_stepper_test {

TEST(OptionStepperTest, StepsByTheSizeOfTheValue) {
    struct Case {
        double value;
        double minimum;
        double minus;
        bool minusEnabled;
        double plus;
    };
    const Case cases[] = {
        {0, 0, 0, false, 1},   {9, 0, 8, true, 10},   {10, 0, 9, true, 15}, {58, 0, 55, true, 60},
        {60, 0, 55, true, 75}, {61, 0, 60, true, 75}, {1.5, 1, 1, true, 2}, {1, 1, 1, false, 2},
        {0, 1, 1, false, 1},   {-3, 0, 0, false, 0},  {7.5, 0, 7, true, 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OptionStepper::minusTarget(c.value, c.minimum), c.minus) << c.value;
        EXPECT_EQ(OptionStepper::minusEnabled(c.value, c.minimum), c.minusEnabled) << c.value;
        EXPECT_EQ(OptionStepper::plusTarget(c.value, c.minimum), c.plus) << c.value;
    }
}

TEST(OptionStepperTest, NotANumberStepsFromTheMinimum) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(OptionStepper::plusTarget(nan, 1), 2);
    EXPECT_FALSE(OptionStepper::minusEnabled(nan, 1));
}

TEST(OptionStepperTest, MinimumFollowsTheDefault) {
    struct Case {
        std::optional<PreferenceValue> fallback;
        double minimum;
    };
    const Case cases[] = {
        {5.0, 1}, {1.0, 1}, {0.5, 0}, {std::nullopt, 0}, {std::string("5"), 0}, {true, 0},
    };
    for (const Case& c : cases) {
        PreferenceDefinition definition;
        definition.type = PreferenceDefinition::Kind::number;
        definition.defaultValue = c.fallback;
        EXPECT_EQ(OptionStepper::minimum(definition), c.minimum);
    }
}

}  // namespace option_stepper_test
}  // namespace nimbril
