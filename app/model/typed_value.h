#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json_fwd.hpp>

namespace nimbril {

class JsonReader;
class JsonWriter;

// A value a producer sends for the application to format: money, a number, a share, a span,
// an instant, a live clock or plain text.
struct TypedValue {
    enum class Kind { Currency, Number, Percent, Duration, Date, Clock, Text };

    struct Currency {
        double amount;
        std::string code;
    };
    struct Number {
        double value;
        std::optional<std::string> unit;
        std::optional<int64_t> precision;
    };
    struct Percent {
        double value;  // a fraction of one: 0.42 is 42 per cent
        std::optional<int64_t> precision;
    };
    struct Duration {
        double seconds;
    };
    struct Date {
        double value;  // seconds since 1970
    };
    struct Clock {
        std::optional<std::string> timeZone;
    };
    struct Text {
        std::string value;
    };

    std::variant<Currency, Number, Percent, Duration, Date, Clock, Text> storage;

    static TypedValue currency(double amount, std::string code) { return {Currency{amount, std::move(code)}}; }
    static TypedValue number(double value, std::optional<std::string> unit = {},
                             std::optional<int64_t> precision = {}) {
        return {Number{value, std::move(unit), precision}};
    }
    static TypedValue percent(double value, std::optional<int64_t> precision = {}) {
        return {Percent{value, precision}};
    }
    static TypedValue duration(double seconds) { return {Duration{seconds}}; }
    static TypedValue date(double secondsSince1970) { return {Date{secondsSince1970}}; }
    static TypedValue clock(std::optional<std::string> timeZone = {}) { return {Clock{std::move(timeZone)}}; }
    static TypedValue text(std::string value) { return {Text{std::move(value)}}; }

    Kind kind() const { return static_cast<Kind>(storage.index()); }
    template <typename T>
    const T* as() const {
        return std::get_if<T>(&storage);
    }

    // The value as a number: an amount, a value, seconds of a span or since 1970; none for
    // clocks and texts.
    std::optional<double> numericValue() const;

    friend bool operator==(const TypedValue& a, const TypedValue& b);
};

// One labelled value shown under a card.
struct Fact {
    std::string label;
    TypedValue value;

    friend bool operator==(const Fact& a, const Fact& b);
};

// A bare number, a bare string or a typed object.
TypedValue readTypedValue(JsonReader& reader, const nlohmann::json& value);
// Always the object form with its `type`.
void writeTypedValue(JsonWriter& writer, const TypedValue& value);

Fact readFact(JsonReader& reader, const nlohmann::json& value);
void writeFact(JsonWriter& writer, const Fact& fact);

}  // namespace nimbril
