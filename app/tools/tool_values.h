#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/tools/tool_field_kind.h"
#include "app/tools/tool_input.h"
#include "app/tools/tool_pair.h"
#include "app/tools/tool_text.h"

namespace nimbril {

// The value of one form field.
struct ToolValue {
    struct Text {
        ToolText text;
        friend bool operator==(const Text&, const Text&) = default;
    };
    struct Choice {
        std::string option;
        friend bool operator==(const Choice&, const Choice&) = default;
    };
    // File addresses, in order.
    using Files = ToolInput::Files;
    struct Pairs {
        std::vector<ToolPair> pairs;
        friend bool operator==(const Pairs&, const Pairs&) = default;
    };

    std::variant<Text, double, bool, Files, Choice, Pairs> value;

    static ToolValue text(ToolText text) { return {Text{std::move(text)}}; }
    static ToolValue number(double number) { return {number}; }
    static ToolValue flag(bool on) { return {on}; }
    static ToolValue files(std::vector<std::string> urls) { return {Files{std::move(urls)}}; }
    static ToolValue choice(std::string option) { return {Choice{std::move(option)}}; }
    static ToolValue pairs(std::vector<ToolPair> pairs) { return {Pairs{std::move(pairs)}}; }

    template <typename T>
    const T* as() const {
        return std::get_if<T>(&value);
    }

    // The value fitted to a field kind, or none when it does not fit. Texts and choices change
    // sides; an empty list crosses between files and pairs (a bare JSON [] cannot say which it
    // is); a number written as a string is no number.
    std::optional<ToolValue> coerced(const ToolFieldKind& kind) const;

    friend bool operator==(const ToolValue&, const ToolValue&) = default;
};

// A whole form's values by field id; a field without a value has no entry.
struct ToolValues {
    std::map<std::string, ToolValue> values;

    // The string under `id` when that value is a text; none for a missing entry, a choice or any
    // other case. Callers wanting the empty text use value_or("").
    std::optional<std::string> text(const std::string& id) const;
    // The same without a copy of it: what a run keeps past its start (a long text hashed on a
    // worker) shares it.
    std::optional<ToolText> sharedText(const std::string& id) const;
    // Every file held by the form's file values; within one value in its order.
    std::vector<std::string> allFiles() const;
    const ToolValue* find(const std::string& id) const;

    friend bool operator==(const ToolValues&, const ToolValues&) = default;
};

}  // namespace nimbril
