#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace nimbril {

// One choice of a choice field: the stored id and what the control shows.
struct ToolOption {
    std::string id;
    std::string title;

    friend bool operator==(const ToolOption&, const ToolOption&) = default;
};

// The control of a form field, with what that control needs.
struct ToolFieldKind {
    struct Code {
        std::optional<std::string> language;
        friend bool operator==(const Code&, const Code&) = default;
    };
    struct File {
        std::vector<std::string> types;  // uniform type identifiers
        bool multiple = false;
        friend bool operator==(const File&, const File&) = default;
    };
    struct Choice {
        std::vector<ToolOption> options;
        friend bool operator==(const Choice&, const Choice&) = default;
    };
    struct Number {
        std::optional<double> min;
        std::optional<double> max;
        std::optional<double> step;
        std::optional<std::string> unit;
        friend bool operator==(const Number&, const Number&) = default;
    };
    struct Text {
        friend bool operator==(const Text&, const Text&) = default;
    };
    struct Toggle {
        friend bool operator==(const Toggle&, const Toggle&) = default;
    };
    struct Pairs {
        friend bool operator==(const Pairs&, const Pairs&) = default;
    };
    struct Color {
        friend bool operator==(const Color&, const Color&) = default;
    };

    std::variant<Code, File, Choice, Number, Text, Toggle, Pairs, Color> value;

    template <typename T>
    const T* as() const {
        return std::get_if<T>(&value);
    }
    template <typename T>
    bool is() const {
        return std::holds_alternative<T>(value);
    }

    // Its word in the tool JSON and in messages: "code", "file", "choice", "number", "text",
    // "toggle", "pairs", "color".
    std::string_view name() const;

    friend bool operator==(const ToolFieldKind&, const ToolFieldKind&) = default;
};

}  // namespace nimbril
