#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/model/vesk_action.h"
#include "app/tools/tool_field_kind.h"
#include "app/tools/tool_values.h"

namespace nimbril {

// Shows a field or a button only while the field `field` reads as one of `values` (the reading
// rules are ToolFormLayout's).
struct ToolCondition {
    std::string field;
    std::vector<std::string> values;

    // A value that meets the condition: "true" and "false" as Booleans, any other first entry as
    // a choice; none for an empty list.
    std::optional<ToolValue> satisfyingValue() const;

    friend bool operator==(const ToolCondition&, const ToolCondition&) = default;
};

// One field of a tool's form.
struct ToolField {
    enum class Width { full, half, third };

    std::string id;
    std::optional<std::string> label;
    ToolFieldKind kind;
    std::optional<std::string> placeholder;
    std::optional<ToolValue> defaultValue;
    std::optional<Width> width;
    std::optional<ToolCondition> showWhen;
    std::optional<bool> remember;

    friend bool operator==(const ToolField&, const ToolField&) = default;
};

std::string_view name(ToolField::Width width);
std::optional<ToolField::Width> toolFieldWidthNamed(std::string_view word);

// One button of a tool's form. A hidden action stays runnable (the live run may use it).
struct ToolActionSpec {
    std::string id;
    std::string title;
    std::optional<std::string> icon;
    VeskAction::Role role = VeskAction::Role::Default;
    std::optional<bool> hidden;
    std::optional<ToolCondition> showWhen;

    friend bool operator==(const ToolActionSpec&, const ToolActionSpec&) = default;
};

// Something a tool offers to do with files dropped on the notch.
struct ToolDropAction {
    std::string id;
    std::string title;
    std::string icon;
    std::vector<std::string> accepts;  // uniform type identifiers
    std::int64_t minimumFiles = 1;

    friend bool operator==(const ToolDropAction&, const ToolDropAction&) = default;
};

// What made the session ask a tool to revise its values: an edit of a field or a pressed action.
struct ToolTrigger {
    enum class Kind { field, action };
    Kind kind = Kind::field;
    std::string id;

    static ToolTrigger field(std::string id) { return {Kind::field, std::move(id)}; }
    static ToolTrigger action(std::string id) { return {Kind::action, std::move(id)}; }

    friend bool operator==(const ToolTrigger&, const ToolTrigger&) = default;
};

}  // namespace nimbril
