#include "app/tools/tool_form_layout.h"

#include <algorithm>
#include <cmath>

#include "app/base/ascii.h"
#include "app/model/unicode_text.h"

namespace nimbril::ToolFormLayout {
namespace {

// A stored value or a default read as the condition's text; none when its case says nothing.
std::optional<std::string> textOf(const ToolValue& value) {
    if (const auto* text = value.as<ToolValue::Text>()) return text->text.str();
    if (const auto* flag = value.as<bool>()) return *flag ? "true" : "false";
    if (const auto* choice = value.as<ToolValue::Choice>()) return choice->option;
    return std::nullopt;
}

bool isHalfOrThird(const ToolField& field) {
    return field.width == ToolField::Width::half || field.width == ToolField::Width::third;
}

bool isWidthlessInline(const ToolField& field) { return !field.width && isInline(field); }

}  // namespace

bool isMet(const ToolCondition& condition, const ToolValues& values, const std::vector<ToolField>& fields) {
    const auto found =
        std::find_if(fields.begin(), fields.end(), [&](const ToolField& field) { return field.id == condition.field; });
    const ToolField* field = found == fields.end() ? nullptr : &*found;
    std::optional<std::string> text;
    if (const ToolValue* stored = values.find(condition.field)) {
        text = textOf(*stored);
    } else if (!field) {
        text = "false";
    } else if (field->defaultValue) {
        text = textOf(*field->defaultValue);
    }
    if (!text) {
        const auto* choice = field ? field->kind.as<ToolFieldKind::Choice>() : nullptr;
        if (choice) {
            if (choice->options.empty()) return false;
            text = choice->options.front().id;
        } else {
            text = "false";
        }
    }
    return std::find(condition.values.begin(), condition.values.end(), *text) != condition.values.end();
}

std::vector<ToolField> visibleFields(const ToolDescriptor& descriptor, const ToolValues& values) {
    std::vector<ToolField> shown;
    for (const ToolField& field : descriptor.fields)
        if (!field.showWhen || isMet(*field.showWhen, values, descriptor.fields)) shown.push_back(field);
    return shown;
}

std::vector<ToolActionSpec> buttons(const ToolDescriptor& descriptor, const ToolValues& values) {
    std::vector<ToolActionSpec> shown;
    for (const ToolActionSpec& action : descriptor.actions) {
        if (action.hidden.value_or(false)) continue;
        if (action.showWhen && !isMet(*action.showWhen, values, descriptor.fields)) continue;
        shown.push_back(action);
    }
    return shown;
}

std::vector<double> FractionalRow::widths(double width) const {
    std::vector<double> result;
    result.reserve(fractions.size());
    for (const double f : fractions) result.push_back(std::max(0.0, (width + spacing) * f - spacing));
    return result;
}

double FractionalRow::measuredWidth(std::optional<double> proposed) { return proposed.value_or(kUnproposedWidth); }

std::vector<double> FractionalRow::positions(double minX, double width) const {
    std::vector<double> xs;
    double x = minX;
    for (const double w : widths(width)) {
        xs.push_back(x);
        x += w + spacing;
    }
    return xs;
}

double fraction(const std::optional<ToolField::Width>& width) {
    if (width == ToolField::Width::half) return 0.5;
    if (width == ToolField::Width::third) return 1.0 / 3.0;
    return 1.0;
}

bool isStepper(const ToolFieldKind::Number& number) {
    if (!number.min || !number.max || !number.step) return false;
    const double step = *number.step;
    if (!std::isfinite(step) || step < 1 || std::trunc(step) != step) return false;
    const double steps = (*number.max - *number.min) / step;
    return std::isfinite(steps) && steps >= 0 && steps <= 100;
}

bool isInline(const ToolField& field) {
    if (field.kind.is<ToolFieldKind::Toggle>()) return true;
    const auto* number = field.kind.as<ToolFieldKind::Number>();
    return number && isStepper(*number);
}

std::vector<std::vector<ToolField>> lines(const std::vector<ToolField>& fields) {
    std::vector<std::vector<ToolField>> result;
    double used = 0;
    for (const ToolField& field : fields) {
        if (isHalfOrThird(field)) {
            const double share = fraction(field.width);
            const bool joins = !result.empty() &&
                               std::all_of(result.back().begin(), result.back().end(), isHalfOrThird) &&
                               used + share <= 1.0001;
            if (joins) {
                result.back().push_back(field);
                used += share;
            } else {
                result.push_back({field});
                used = share;
            }
            continue;
        }
        const bool joins = isWidthlessInline(field) && !result.empty() &&
                           std::all_of(result.back().begin(), result.back().end(), isWidthlessInline);
        if (joins) {
            result.back().push_back(field);
        } else {
            result.push_back({field});
            used = 0;
        }
    }
    return result;
}

bool choiceIsMenu(const std::vector<ToolOption>& options) {
    if (options.size() < 6) return false;
    const bool shortTitles = std::all_of(options.begin(), options.end(),
                                         [](const ToolOption& option) { return characterCount(option.title) <= 5; });
    return !(options.size() <= 7 && shortTitles);
}

std::string choiceFallback(const std::vector<ToolOption>& options) {
    return options.empty() ? std::string() : options.front().id;
}

double numberFallback(const ToolFieldKind::Number& number) { return number.min.value_or(0); }

std::string codePlaceholder(const ToolField& field) {
    if (field.placeholder) return *field.placeholder;
    const auto* code = field.kind.as<ToolFieldKind::Code>();
    if (!code || !code->language || *code->language == "prose") return {};
    return asciiUppercased(*code->language);
}

}  // namespace nimbril::ToolFormLayout
