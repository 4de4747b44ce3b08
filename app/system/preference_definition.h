#pragma once

#include <optional>
#include <string>
#include <string_view>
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
    // The cards whose detail page offers the option, by name or name prefix; none: every card.
    std::optional<std::vector<std::string>> vesks;

    bool isRequired() const { return required.value_or(false); }

    // Whether the option is offered on the card with this id. A card's name is the part of its
    // id after the first "/" (the whole id without one); an entry matches a name that equals it
    // or begins with it.
    bool isOfferedOn(std::string_view cardId) const;
    // The same test for a card name already taken out of its id.
    bool isOfferedOnName(std::string_view cardName) const;

    friend bool operator==(const PreferenceDefinition&, const PreferenceDefinition&) = default;
};

// A kind's JSON name ("textfield", "password", "checkbox", "dropdown", "number").
std::string_view name(PreferenceDefinition::Kind kind);
// The kind a JSON name names exactly; none for any other text.
std::optional<PreferenceDefinition::Kind> preferenceKindNamed(std::string_view word);

}  // namespace nimbril
