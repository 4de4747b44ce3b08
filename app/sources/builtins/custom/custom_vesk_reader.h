#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/base/result.h"
#include "app/model/typed_value.h"
#include "app/sources/builtins/custom/custom_vesk.h"

// Takes a custom vesk's answer apart: the path language, the walk through the JSON, the
// tolerant reading of numbers, the typing by the vesk's format and the alert test. Pure.
namespace nimbril::CustomVeskReader {

// One step of a path: an object's key or a list position (negative counts from the end).
struct Component {
    std::variant<std::string, std::int64_t> step;

    static Component key(std::string text) { return {std::move(text)}; }
    static Component index(std::int64_t position) { return {position}; }
    friend bool operator==(const Component&, const Component&) = default;
};

// Why an answer gave no value; `description()` is the sentence on the card.
struct ReadError {
    enum class Kind { pathNotFound, notANumber, object, list, null, notJSON };
    Kind kind = Kind::notJSON;
    std::string path;               // as typed, trimmed of spaces and tabs
    std::vector<std::string> keys;  // object: the first three keys in order
    std::size_t count = 0;          // list: its length
    std::string text;               // notANumber: what was found, at most 40 characters

    std::string description() const;
    friend bool operator==(const ReadError&, const ReadError&) = default;
};

// The one value a path points at.
struct Value {
    struct JsonNumber {
        double value = 0;
        std::string text;  // as the answer wrote it in plain decimal
        friend bool operator==(const JsonNumber&, const JsonNumber&) = default;
    };
    struct PlainNumber {  // a whole answer that is not JSON but reads as a number
        double value = 0;
        friend bool operator==(const PlainNumber&, const PlainNumber&) = default;
    };
    struct PlainText {  // a whole answer that is neither, trimmed
        std::string text;
        friend bool operator==(const PlainText&, const PlainText&) = default;
    };
    std::variant<JsonNumber, std::string, bool, PlainNumber, PlainText> storage;
    friend bool operator==(const Value&, const Value&) = default;
};

// A number read from text, and whether it carried a "%".
struct TextNumber {
    double value = 0;
    bool isPercent = false;
    friend bool operator==(const TextNumber&, const TextNumber&) = default;
};

std::vector<Component> components(std::string_view path);
// The value at `path` in `body`.
Result<Value, ReadError> read(std::string_view body, std::string_view path);
// "1,234.5", "€ 12", "1_000", "45%"; none for anything else.
std::optional<TextNumber> number(std::string_view text);
Result<TypedValue, ReadError> typedValue(const Value& value, const CustomVesk& vesk);
bool isAlerting(const TypedValue& value, const std::optional<TypedValue>& previous, const CustomVesk::Alert& alert);

}  // namespace nimbril::CustomVeskReader
