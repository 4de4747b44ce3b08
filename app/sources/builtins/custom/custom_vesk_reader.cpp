#include "app/sources/builtins/custom/custom_vesk_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

#include "app/base/finite_decimal.h"
#include "app/base/text_trim.h"
#include "app/base/utf8.h"
#include "app/base/whole_number.h"
#include "app/model/unicode_text.h"

namespace nimbril::CustomVeskReader {
namespace {

using json = nlohmann::json;

constexpr std::size_t kFoundTextLength = 40;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the run of ASCII digits that starts at `from`.
std::size_t digitRun(std::string_view text, std::size_t from) {
    std::size_t end = from;
    while (end < text.size() && isDigit(text[end])) ++end;
    return end - from;
}

std::size_t signLength(std::string_view text) { return !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0; }

// An optional sign and one or more digits, nothing else.
bool isWholeDecimal(std::string_view text) {
    const std::size_t sign = signLength(text);
    const std::size_t digits = digitRun(text, sign);
    return digits > 0 && sign + digits == text.size();
}

// An optional sign, one to three digits, one or more groups of a comma and three digits, and an
// optional fraction of a point and digits: "1,234", "-12,345,678.5". Read in one pass.
bool isCommaGrouped(std::string_view text) {
    std::size_t at = signLength(text);
    const std::size_t lead = digitRun(text, at);
    if (lead < 1 || lead > 3) return false;
    at += lead;
    std::size_t groups = 0;
    while (at < text.size() && text[at] == ',') {
        if (digitRun(text, at + 1) != 3) return false;
        at += 4;
        ++groups;
    }
    if (groups == 0) return false;
    if (at == text.size()) return true;
    if (text[at] != '.') return false;
    const std::size_t fraction = digitRun(text, at + 1);
    return fraction > 0 && at + 1 + fraction == text.size();
}

std::optional<std::int64_t> wholeInteger(std::string_view text) {
    if (!isWholeDecimal(text)) return std::nullopt;
    return wholeNumber<std::int64_t>(text);
}

Component component(std::string text) {
    if (const auto index = wholeInteger(text)) return Component::index(*index);
    return Component::key(std::move(text));
}

std::string_view trimmedQuotes(std::string_view text) {
    return trimmedBy(text, [](char32_t c) { return c == '"' || c == '\'' || c == ' '; });
}

// Removes any of `marks` from both ends, again and again.
std::string_view trimmedMarks(std::string_view text) {
    static const std::string_view marks[] = {"$", "€", "£", "¥", "₹", " ", "\u00A0"};
    bool trimmed = true;
    while (trimmed && !text.empty()) {
        trimmed = false;
        for (const auto mark : marks) {
            if (text.substr(0, mark.size()) == mark) {
                text.remove_prefix(mark.size());
                trimmed = true;
            }
            if (text.size() >= mark.size() && text.substr(text.size() - mark.size()) == mark) {
                text.remove_suffix(mark.size());
                trimmed = true;
            }
        }
    }
    return text;
}

// A double written the general way, a whole number keeping ".0" (42 gives "42.0").
std::string generalText(double value) {
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, written.ptr);
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

std::string foundText(const Value& value) {
    if (const auto* number = std::get_if<Value::JsonNumber>(&value.storage)) return number->text;
    if (const auto* text = std::get_if<std::string>(&value.storage)) return *text;
    if (const auto* flag = std::get_if<bool>(&value.storage)) return *flag ? "true" : "false";
    if (const auto* plain = std::get_if<Value::PlainNumber>(&value.storage)) return generalText(plain->value);
    return std::get<Value::PlainText>(value.storage).text;
}

ReadError error(ReadError::Kind kind, std::string path) {
    ReadError failure;
    failure.kind = kind;
    failure.path = std::move(path);
    return failure;
}

std::optional<double> measure(const TypedValue& value) {
    if (const auto* currency = value.as<TypedValue::Currency>()) return currency->amount;
    if (const auto* number = value.as<TypedValue::Number>()) return number->value;
    if (const auto* percent = value.as<TypedValue::Percent>()) return percent->value;
    if (const auto* duration = value.as<TypedValue::Duration>()) return duration->seconds;
    if (const auto* date = value.as<TypedValue::Date>()) return date->value;
    return std::nullopt;
}

}  // namespace

std::string ReadError::description() const {
    const std::string subject = path.empty() ? "The response" : "“" + path + "”";
    switch (kind) {
        case Kind::pathNotFound:
            return "Nothing at “" + path + "” in the response.";
        case Kind::notANumber:
            return "Expected a number, found “" + text + "”.";
        case Kind::object: {
            std::string suggestions;
            for (const auto& key : keys) {
                if (!suggestions.empty()) suggestions += ", ";
                suggestions += path.empty() ? key : path + "." + key;
            }
            return subject + " holds more fields. Add one to the path: " + suggestions + ".";
        }
        case Kind::list:
            return subject + " is a list of " + std::to_string(count) + ". Pick one, like " + path + "[0].";
        case Kind::null:
            return "“" + path + "” is empty (null) in the response.";
        case Kind::notJSON:
            return "The response isn’t JSON, and it isn’t a plain number either.";
    }
    return {};
}

std::vector<Component> components(std::string_view path) {
    if (!path.empty() && path.front() == '$') path.remove_prefix(1);
    std::vector<Component> list;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t dot = std::min(path.find('.', start), path.size());
        std::string_view piece = path.substr(start, dot - start);
        start = dot + 1;
        if (piece.empty()) continue;
        const auto open = piece.find('[');
        if (open == std::string_view::npos) {
            list.push_back(component(std::string(piece)));
            continue;
        }
        if (open > 0) list.push_back(component(std::string(piece.substr(0, open))));
        std::string_view rest = piece.substr(open);
        while (!rest.empty() && rest.front() == '[') {
            const auto close = rest.find(']');
            if (close == std::string_view::npos) break;
            list.push_back(component(std::string(trimmedQuotes(rest.substr(1, close - 1)))));
            rest.remove_prefix(close + 1);
        }
    }
    return list;
}

Result<Value, ReadError> read(std::string_view body, std::string_view path) {
    const std::string trimmedPath(trimmedHorizontalSpace(path));
    const json document = json::parse(body, nullptr, false);
    if (document.is_discarded()) {
        const std::string text(trimmedWhiteSpace(withInvalidUtf8Replaced(body)));
        if (!trimmedPath.empty() || text.empty()) return error(ReadError::Kind::notJSON, trimmedPath);
        if (const auto number = finiteDecimal(text)) return Value{Value::PlainNumber{*number}};
        return Value{Value::PlainText{text}};
    }
    const json* current = &document;
    for (const Component& step : components(trimmedPath)) {
        const json* next = nullptr;
        if (const auto* key = std::get_if<std::string>(&step.step)) {
            if (current->is_object())
                if (const auto found = current->find(*key); found != current->end()) next = &*found;
        } else {
            const std::int64_t index = std::get<std::int64_t>(step.step);
            if (current->is_object()) {
                if (const auto found = current->find(std::to_string(index)); found != current->end()) next = &*found;
            } else if (current->is_array()) {
                const auto size = static_cast<std::int64_t>(current->size());
                const std::int64_t position = index < 0 ? index + size : index;
                if (position >= 0 && position < size) next = &(*current)[static_cast<std::size_t>(position)];
            }
        }
        if (!next) return error(ReadError::Kind::pathNotFound, trimmedPath);
        current = next;
    }
    if (current->is_object()) {
        ReadError failure = error(ReadError::Kind::object, trimmedPath);
        for (const auto& [key, member] : current->items()) failure.keys.push_back(key);
        std::sort(failure.keys.begin(), failure.keys.end());
        if (failure.keys.size() > 3) failure.keys.resize(3);
        return failure;
    }
    if (current->is_array()) {
        ReadError failure = error(ReadError::Kind::list, trimmedPath);
        failure.count = current->size();
        return failure;
    }
    if (current->is_null()) return error(ReadError::Kind::null, trimmedPath);
    if (current->is_boolean()) return Value{current->get<bool>()};
    if (current->is_string()) return Value{current->get<std::string>()};
    return Value{Value::JsonNumber{current->get<double>(), current->dump()}};
}

std::optional<TextNumber> number(std::string_view text) {
    text = trimmedHorizontalSpace(text);
    TextNumber read;
    if (!text.empty() && text.back() == '%') {
        text.remove_suffix(1);
        read.isPercent = true;
    }
    std::string cleaned(trimmedMarks(text));
    if (isCommaGrouped(cleaned)) cleaned.erase(std::remove(cleaned.begin(), cleaned.end(), ','), cleaned.end());
    cleaned.erase(std::remove(cleaned.begin(), cleaned.end(), '_'), cleaned.end());
    const auto value = finiteDecimal(cleaned);
    if (!value) return std::nullopt;
    read.value = *value;
    return read;
}

Result<TypedValue, ReadError> typedValue(const Value& value, const CustomVesk& vesk) {
    using Format = CustomVesk::Format;
    if (vesk.format == Format::text) {
        if (const auto* flag = std::get_if<bool>(&value.storage)) return TypedValue::text(*flag ? "Yes" : "No");
        return TypedValue::text(foundText(value));
    }
    std::optional<double> found;
    if (const auto* number = std::get_if<Value::JsonNumber>(&value.storage)) found = number->value;
    if (const auto* plain = std::get_if<Value::PlainNumber>(&value.storage)) found = plain->value;
    if (const auto* text = std::get_if<std::string>(&value.storage)) {
        if (const auto read = number(*text))
            found = read->isPercent && vesk.format == Format::percent ? read->value / 100 : read->value;
    }
    if (!found) {
        ReadError failure = error(ReadError::Kind::notANumber, std::string(trimmedHorizontalSpace(vesk.path)));
        failure.text = prefixCharacters(foundText(value), kFoundTextLength);
        return failure;
    }
    const std::string unit(trimmedHorizontalSpace(vesk.unit));
    switch (vesk.format) {
        case Format::number:
            return TypedValue::number(*found, unit.empty() ? std::nullopt : std::optional<std::string>(unit));
        case Format::currency:
            return TypedValue::currency(*found, unit.empty() ? "USD" : uppercased(unit));
        case Format::percent:
            return TypedValue::percent(*found);
        case Format::duration:
            return TypedValue::duration(*found);
        case Format::text:
            break;
    }
    return TypedValue::text(foundText(value));
}

bool isAlerting(const TypedValue& value, const std::optional<TypedValue>& previous, const CustomVesk::Alert& alert) {
    using Condition = CustomVesk::Alert::Condition;
    switch (alert.condition) {
        case Condition::none:
            return false;
        case Condition::above:
            return measure(value).value_or(-std::numeric_limits<double>::infinity()) > alert.threshold;
        case Condition::below:
            return measure(value).value_or(std::numeric_limits<double>::infinity()) < alert.threshold;
        case Condition::changes:
            return previous.has_value() && !(*previous == value);
    }
    return false;
}

}  // namespace nimbril::CustomVeskReader
