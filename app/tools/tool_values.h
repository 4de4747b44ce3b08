#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/tools/tool_input.h"

namespace nimbril {

// The value of one form field.
struct ToolValue {
    struct Text {
        std::string text;
        friend bool operator==(const Text&, const Text&) = default;
    };
    struct Choice {
        std::string option;
        friend bool operator==(const Choice&, const Choice&) = default;
    };
    // Absolute paths.
    using Files = ToolInput::Files;

    std::variant<Text, double, bool, Files, Choice> value;

    // The bare JSON form: a string, a number, a Boolean or an array of paths.
    nlohmann::json json() const;

    friend bool operator==(const ToolValue&, const ToolValue&) = default;
};

// A whole form's values by field id; a field without a value has no entry.
struct ToolValues {
    std::map<std::string, ToolValue> values;

    // Every file held by the form's file values; within one value in its order.
    std::vector<std::string> allFiles() const;
    // An object of field id to bare value.
    nlohmann::json json() const;

    friend bool operator==(const ToolValues&, const ToolValues&) = default;
};

}  // namespace nimbril
