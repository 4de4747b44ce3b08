#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/tools/tool_descriptor.h"
#include "app/tools/tool_values.h"

// What a tool's form shows for the current values, and how its fields share rows. Pure.
namespace nimbril::ToolFormLayout {

// Whether the condition holds: the controlling field read as text (a stored text, Boolean or
// choice; else its default by the same rules; else a choice's first option id, or "false") is
// one of the condition's values exactly.
bool isMet(const ToolCondition& condition, const ToolValues& values, const std::vector<ToolField>& fields);

// The fields shown, in order: those without a condition or whose condition holds.
std::vector<ToolField> visibleFields(const ToolDescriptor& descriptor, const ToolValues& values);
// The actions shown as buttons: not hidden, and without a condition or with one that holds.
std::vector<ToolActionSpec> buttons(const ToolDescriptor& descriptor, const ToolValues& values);

// A row that gives each child a fixed share of its width (plus one gap), left to right.
struct FractionalRow {
    std::vector<double> fractions;
    double spacing = 8;

    static constexpr double kUnproposedWidth = 440;

    // (width + spacing) × fraction − spacing for each fraction, never below 0.
    std::vector<double> widths(double width) const;
    // The proposed width, or 440 when none is proposed.
    static double measuredWidth(std::optional<double> proposed);
    // The left edge of each child placed from `minX`.
    std::vector<double> positions(double minX, double width) const;
};

// The share of a row a field's width asks for: 1 for full or none, 0.5, or one third.
double fraction(const std::optional<ToolField::Width>& width);

// A number field drawn as a stepper: min, max and step set, step a whole number of at least 1, and
// at most 100 steps from min to max (max below min has no steps to take, so it is no stepper).
bool isStepper(const ToolFieldKind::Number& number);
// A field that sits beside others of its kind when it has no width: a toggle, or a stepper.
bool isInline(const ToolField& field);
// The visible fields grouped into the form's lines: halves and thirds share a line while they
// fit; width-less toggles and steppers share a line; every other field has a line of its own.
std::vector<std::vector<ToolField>> lines(const std::vector<ToolField>& fields);

// A choice drawn as a menu rather than segments: 6 options or more, unless there are at most 7
// and every title is at most 5 characters.
bool choiceIsMenu(const std::vector<ToolOption>& options);
// What a control shows when its value is absent or of another case.
std::string choiceFallback(const std::vector<ToolOption>& options);
double numberFallback(const ToolFieldKind::Number& number);
// A code field's placeholder: its own, else its language in capitals (none for "prose").
std::string codePlaceholder(const ToolField& field);

}  // namespace nimbril::ToolFormLayout
