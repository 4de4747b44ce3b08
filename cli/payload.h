#pragma once
// The cards the tool sends: records in the producers' payload form, their JSON encoding within
// the size limit, and the small text and id helpers the card builders share.

#include "cli/error.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace nimbril::vesk {

using Time = std::chrono::system_clock::time_point;

// A typed value: text, a duration in whole seconds, or a number.
struct Value {
    enum class Type { text, duration, number };
    Type type = Type::text;
    std::string text;
    double number = 0;  // the number, or the duration's seconds

    static Value ofText(std::string text) { return Value{Type::text, std::move(text), 0}; }
    static Value ofNumber(double number) { return Value{Type::number, {}, number}; }
    static Value ofSeconds(double seconds) { return Value{Type::duration, {}, seconds}; }
};

struct Fact {
    std::string label;
    Value value;
};

struct Action {
    std::string id;
    std::string label;
    std::string role;         // "primary" or empty
    std::string input;        // "text" for a reply field, or empty
    std::string placeholder;  // or empty
};

struct ProgressData {
    std::optional<double> fraction;  // null when unknown
    std::string step;
    std::optional<Time> startedAt;
};

struct SessionData {
    Time startedAt{};
    std::optional<Time> endedAt;
};

using PayloadData = std::variant<std::monostate, SessionData, ProgressData>;

struct Payload {
    std::string id;
    std::string title;
    std::string subtitle;
    std::string icon;
    std::string state;
    std::string layout;
    PayloadData data;
    std::vector<Fact> facts;
    std::vector<Action> actions;
    std::optional<Time> staleAfter;
};

// The JSON text of the card, shrunk to fit the local API's payload limit when it can be.
Result<std::string> encode(const Payload& payload);

// Unicode white space collapsed, then at most `limit` characters, ending in "…" when cut.
std::string clip(std::string_view text, std::size_t limit);

// The subtitle of a question card: the question and the code it is about.
std::string askLine(std::string_view question, std::string_view code);

// 8 lowercase hex characters of the SHA-256 of the parts, each followed by a zero byte.
std::string shortHash(const std::vector<std::string>& parts);

// 8 lowercase hex characters from the system's random source.
std::string randomHex();

// How a working folder is named on a card: "~" for the home folder, else its last element.
std::string folderName(std::string_view folder, const std::optional<std::string>& home);

// A duration value in whole seconds, halves away from zero.
Value durationValue(std::chrono::duration<double> duration);

// "2006-01-02T15:04:05.000Z", always in UTC.
std::string formatTime(Time time);

}  // namespace nimbril::vesk
