#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace nimbril {

// An option value: text, a switch or a number.
using PreferenceValue = std::variant<std::string, bool, double>;

// One option a built-in source or an extension declares for the person to fill in.
struct PreferenceDefinition {
    enum class Kind { textfield, password, checkbox, dropdown, number };

    struct Link {
        std::string title;
        std::string url;
        friend bool operator==(const Link&, const Link&) = default;
    };

    struct Choice {
        std::string title;
        std::string value;
        friend bool operator==(const Choice&, const Choice&) = default;
    };

    std::string name;
    std::string title;
    Kind type = Kind::textfield;
    std::optional<bool> required;
    std::optional<std::string> placeholder;
    std::optional<std::string> description;
    std::optional<Link> link;
    std::optional<PreferenceValue> defaultValue;
    std::optional<std::vector<Choice>> data;
    std::optional<bool> multiline;

    bool isRequired() const { return required.value_or(false); }

    friend bool operator==(const PreferenceDefinition&, const PreferenceDefinition&) = default;
};

}  // namespace nimbril
