#include "app/tools/controls/number_controls.h"

#include <cmath>

#include "app/design/formatting.h"

namespace nimbril::NumberControls {

namespace {

StepperButton button(double target, const ToolFieldKind::Number& field) {
    const bool inside = field.min && field.max && target >= *field.min && target <= *field.max;
    return {target, inside};
}

}  // namespace

StepperButton minus(double value, const ToolFieldKind::Number& field) {
    return button(value - field.step.value_or(1), field);
}

StepperButton plus(double value, const ToolFieldKind::Number& field) {
    return button(value + field.step.value_or(1), field);
}

std::string stepperText(double value, const std::optional<std::string>& unit, std::string_view locale) {
    return Formatting::number(value, unit, 0, Formatting::Density::regular, locale);
}

bool hasSlider(const ToolFieldKind::Number& field) {
    return field.min && field.max && std::isfinite(*field.min) && std::isfinite(*field.max) && *field.min <= *field.max;
}

double sliderStep(const ToolFieldKind::Number& field) {
    if (field.step) {
        return *field.step;
    }
    return field.min && field.max ? (*field.max - *field.min) / 100 : 0.01;
}

int readOutDigits(const ToolFieldKind::Number& field) { return field.step && *field.step < 1 ? 2 : 0; }

std::string readOutText(double value, const ToolFieldKind::Number& field, std::string_view locale) {
    return Formatting::number(value, field.unit, readOutDigits(field), Formatting::Density::regular, locale);
}

}  // namespace nimbril::NumberControls
