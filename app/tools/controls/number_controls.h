#pragma once

#include <optional>
#include <string>

#include "app/tools/tool_field_kind.h"

namespace nimbril {

// One step button of the tool stepper: where a press goes, and whether it may go there (the
// target lies within min…max, both ends included). A value outside the range is never clamped.
struct StepperButton {
    double target = 0;
    bool enabled = false;

    friend bool operator==(const StepperButton&, const StepperButton&) = default;
};

namespace NumberControls {

StepperButton minus(double value, const ToolFieldKind::Number& field);
StepperButton plus(double value, const ToolFieldKind::Number& field);

// The stepper's read-out: no fraction digits, then the unit ("3%", "3 px").
std::string stepperText(double value, const std::optional<std::string>& unit, std::string_view locale = {});

// The number input slides only with both bounds and min ≤ max; otherwise it is a read-out.
bool hasSlider(const ToolFieldKind::Number& field);
// The slider's step: the field's, else a hundredth of the range.
double sliderStep(const ToolFieldKind::Number& field);
// Two fraction digits for a step below 1, else none.
int readOutDigits(const ToolFieldKind::Number& field);
std::string readOutText(double value, const ToolFieldKind::Number& field, std::string_view locale = {});

}  // namespace NumberControls

}  // namespace nimbril
