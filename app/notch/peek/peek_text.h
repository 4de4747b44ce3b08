#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/model/list_content.h"
#include "app/model/store/vesk.h"
#include "app/model/typed_value.h"
#include "app/notch/peek/peek_model.h"

namespace nimbril::PeekText {

// The text on one line: direction overrides gone, runs of white space and control scalars
// folded to one space, both ends trimmed. May be empty.
std::string clean(std::string_view text);

// The cleaned text when it has 1 to 14 characters.
std::optional<std::string> shortText(std::string_view text);

// The cleaned, non-empty pieces between " · ".
std::vector<std::string> segments(const std::optional<std::string>& text);

// The detail without a first segment that only repeats the status chip.
PeekModel::Detail dropping(const PeekModel::Detail& detail, const std::optional<std::string>& status);

// A list item's second line: its value, its subtitle, or both.
std::optional<std::string> itemLine(const ListItem& item);

// A card's second line: its layout's phrase, its subtitle, or both.
std::optional<std::string> secondLine(const VeskPayload& payload, double now);

std::optional<PeekModel::Status> status(const Vesk& vesk, const ListItem* item, VeskState state);

// An agent's question that ends with a command: the prose before it and the command's first line.
struct Question {
    std::optional<std::string> prose;
    std::string code;
    friend bool operator==(const Question&, const Question&) = default;
};
std::optional<Question> question(std::string_view text);

// The line above a question's command.
std::optional<std::string> context(const Vesk& vesk, const std::string& title, const ListItem* item);

std::optional<PeekModel::Lead> amount(const Vesk& vesk, const ListItem* item, VeskState state);

// A plain figure: numbers, percentages and durations, never money, dates or texts.
std::optional<std::string> number(const TypedValue& value);

// The finite values when they are worth a sparkline: at least two, not all the same.
std::optional<std::vector<double>> series(const std::optional<std::vector<double>>& values);

// A money figure from another card of the same source, preferring one with a series.
std::optional<PeekModel::Aside> aside(const std::vector<Vesk>& others, const Vesk& vesk);

}  // namespace nimbril::PeekText
