#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/tools/tool_field.h"
#include "app/tools/tool_values.h"

namespace nimbril {

// Which control a form field draws, and what that control reads when the field's value is absent
// or of another case. Nothing here writes: a field shows its fallback and stores nothing until an
// edit.
enum class FieldControl { codeInput, textInput, fileWell, segments, menu, toggle, stepper, numberInput, pairs, color };

namespace FieldControls {

FieldControl of(const ToolField& field);

// Six or more options, unless there are at most seven and every title is at most five characters.
bool choiceUsesMenu(const std::vector<ToolOption>& options);
// Bounds and a whole step of at least 1, at most 100 steps between them, min not above max.
bool numberUsesStepper(const ToolFieldKind::Number& number);
// The label sits beside the control (a menu) instead of above it; none when the control draws it.
enum class LabelPlace { none, above, beside };
LabelPlace labelPlace(const ToolField& field);

// The placeholder of a code field: the field's own, else the language in upper case unless prose.
std::string codePlaceholder(const ToolField& field);
std::string colorPlaceholder(const ToolField& field);
bool colorShowsRecents(const ToolField& field);

std::string text(const std::optional<ToolValue>& value);
std::vector<std::string> files(const std::optional<ToolValue>& value);
// The stored option, else the first option's id, else empty.
std::string choice(const std::optional<ToolValue>& value, const std::vector<ToolOption>& options);
bool toggle(const std::optional<ToolValue>& value);
// The stored number, else the field's min, else 0.
double number(const std::optional<ToolValue>& value, const ToolFieldKind::Number& number);
std::vector<ToolPair> pairs(const std::optional<ToolValue>& value);

}  // namespace FieldControls

}  // namespace nimbril
