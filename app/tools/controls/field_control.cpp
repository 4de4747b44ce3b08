#include "app/tools/controls/field_control.h"

#include <algorithm>
#include <cmath>

#include "app/model/unicode_text.h"

namespace nimbril::FieldControls {

bool choiceUsesMenu(const std::vector<ToolOption>& options) {
    if (options.size() < 6) {
        return false;
    }
    const bool shortTitles = std::all_of(options.begin(), options.end(),
                                         [](const ToolOption& option) { return characterCount(option.title) <= 5; });
    return !(options.size() <= 7 && shortTitles);
}

bool numberUsesStepper(const ToolFieldKind::Number& number) {
    if (!number.min || !number.max || !number.step) {
        return false;
    }
    const double min = *number.min, max = *number.max, step = *number.step;
    if (!std::isfinite(min) || !std::isfinite(max) || !std::isfinite(step)) {
        return false;
    }
    // Min above max has no range to step through: the number input then shows a read-out only.
    return step >= 1 && std::floor(step) == step && min <= max && (max - min) / step <= 100;
}

FieldControl of(const ToolField& field) {
    const auto& kind = field.kind;
    if (kind.is<ToolFieldKind::Code>()) {
        return FieldControl::codeInput;
    }
    if (kind.is<ToolFieldKind::Text>()) {
        return FieldControl::textInput;
    }
    if (kind.is<ToolFieldKind::File>()) {
        return FieldControl::fileWell;
    }
    if (const auto* choice = kind.as<ToolFieldKind::Choice>()) {
        return choiceUsesMenu(choice->options) ? FieldControl::menu : FieldControl::segments;
    }
    if (kind.is<ToolFieldKind::Toggle>()) {
        return FieldControl::toggle;
    }
    if (const auto* number = kind.as<ToolFieldKind::Number>()) {
        return numberUsesStepper(*number) ? FieldControl::stepper : FieldControl::numberInput;
    }
    if (kind.is<ToolFieldKind::Pairs>()) {
        return FieldControl::pairs;
    }
    return FieldControl::color;
}

LabelPlace labelPlace(const ToolField& field) {
    const FieldControl control = of(field);
    if (!field.label || control == FieldControl::toggle || control == FieldControl::stepper) {
        return LabelPlace::none;
    }
    return control == FieldControl::menu ? LabelPlace::beside : LabelPlace::above;
}

std::string codePlaceholder(const ToolField& field) {
    if (field.placeholder) {
        return *field.placeholder;
    }
    const auto* code = field.kind.as<ToolFieldKind::Code>();
    if (!code || !code->language || *code->language == "prose") {
        return {};
    }
    return uppercased(*code->language);
}

std::string colorPlaceholder(const ToolField& field) { return field.placeholder.value_or("#7C3AED"); }

bool colorShowsRecents(const ToolField& field) { return !field.width || *field.width == ToolField::Width::full; }

std::string text(const std::optional<ToolValue>& value) {
    const auto* text = value ? value->as<ToolValue::Text>() : nullptr;
    return text ? text->text.str() : std::string();
}

std::vector<std::string> files(const std::optional<ToolValue>& value) {
    const auto* files = value ? value->as<ToolValue::Files>() : nullptr;
    return files ? files->urls : std::vector<std::string>();
}

std::string choice(const std::optional<ToolValue>& value, const std::vector<ToolOption>& options) {
    if (const auto* choice = value ? value->as<ToolValue::Choice>() : nullptr) {
        return choice->option;
    }
    return options.empty() ? std::string() : options.front().id;
}

bool toggle(const std::optional<ToolValue>& value) {
    const auto* flag = value ? value->as<bool>() : nullptr;
    return flag && *flag;
}

double number(const std::optional<ToolValue>& value, const ToolFieldKind::Number& number) {
    if (const auto* stored = value ? value->as<double>() : nullptr) {
        return *stored;
    }
    return number.min.value_or(0);
}

std::vector<ToolPair> pairs(const std::optional<ToolValue>& value) {
    const auto* pairs = value ? value->as<ToolValue::Pairs>() : nullptr;
    return pairs ? pairs->pairs : std::vector<ToolPair>();
}

}  // namespace nimbril::FieldControls
