#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/model/decoding_error.h"
#include "app/base/result.h"

namespace nimbril {

// What reading a card takes from outside the JSON: the moment that stands in for a missing
// `emittedAt`, and the first weekday of the person's calendar for month cards without one.
struct VeskDecoderSettings {
    double now = 0;
    int firstWeekday = 1;  // 1 Sunday ... 7 Saturday
};

// Reads card records from nlohmann values, keeping the path from the top of the document so
// every failure names the key it happened at. Readers stop at the first failure: the fail
// functions unwind to `decodeWith`, which turns the failure into a DecodingError.
class JsonReader {
public:
    using Json = nlohmann::json;

    explicit JsonReader(const VeskDecoderSettings& settings) : m_settings(settings) { m_path.reserve(16); }
    const VeskDecoderSettings& settings() const { return m_settings; }

    [[noreturn]] void failWrongType(ExpectedKind expected) const;
    [[noreturn]] void failNull(ExpectedKind expected) const;
    [[noreturn]] void failData(std::string description) const;
    [[noreturn]] void failNotAMember(const std::string& text) const;
    [[noreturn]] void failMissing(std::string_view key) const;

    // Values at the current path.
    void expectObject(const Json& value) const;
    double real(const Json& value) const;
    int64_t integer(const Json& value) const;
    bool boolean(const Json& value) const;
    const std::string& text(const Json& value) const;
    double date(const Json& value) const;
    std::string link(const Json& value) const;
    template <typename E>
    E enumeration(const Json& value, std::optional<E> (*fromName)(std::string_view)) const;

    // Every element of a list, read in order with its position on the path.
    template <typename Read>
    auto elements(const Json& list, Read&& read);

    // A key of an object that `expectObject` accepted: missing fails as missing and null as null.
    template <typename Read>
    auto required(const Json& object, std::string_view key, Read&& read);
    // A key that may be missing or null; either reads as absent.
    template <typename Read>
    auto optional(const Json& object, std::string_view key, Read&& read)
        -> std::optional<std::decay_t<decltype(read(*this, object))>>;

    std::string requiredText(const Json& object, std::string_view key);
    std::optional<std::string> optionalText(const Json& object, std::string_view key);
    double requiredReal(const Json& object, std::string_view key);
    std::optional<double> optionalReal(const Json& object, std::string_view key);
    std::optional<int64_t> optionalInteger(const Json& object, std::string_view key);
    bool requiredBool(const Json& object, std::string_view key);
    std::optional<bool> optionalBool(const Json& object, std::string_view key);
    double requiredDate(const Json& object, std::string_view key);
    std::optional<double> optionalDate(const Json& object, std::string_view key);
    std::optional<std::string> optionalLink(const Json& object, std::string_view key);
    template <typename E>
    E requiredEnum(const Json& object, std::string_view key, std::optional<E> (*fromName)(std::string_view));
    template <typename E>
    std::optional<E> optionalEnum(const Json& object, std::string_view key,
                                  std::optional<E> (*fromName)(std::string_view));
    // A list under `key`, each element read by `read`.
    template <typename Read>
    auto requiredList(const Json& object, std::string_view key, Read&& read);
    template <typename Read>
    auto optionalList(const Json& object, std::string_view key, Read&& read);

    // The current path, for readers that add their own step.
    void push(std::string_view name) { m_path.push_back({name, 0, false}); }
    void push(std::size_t index) { m_path.push_back({{}, index, true}); }
    void pop() { m_path.pop_back(); }

private:
    struct Step {
        std::string_view name;
        std::size_t index;
        bool isIndex;
    };
    std::vector<PathKey> path() const;
    // The value under `key`, or nullptr when the key is missing.
    static const Json* member(const Json& object, std::string_view key);

    const VeskDecoderSettings& m_settings;
    std::vector<Step> m_path;
};

// Thrown by the fail functions and caught by decodeWith only; never leaves the model.
struct DecodeFailure {
    DecodingError error;
};

// Runs a record reader over a value and returns the record or the first failure.
template <typename Read>
auto decodeWith(const nlohmann::json& value, const VeskDecoderSettings& settings, Read&& read)
    -> Result<std::decay_t<decltype(read(std::declval<JsonReader&>(), value))>, DecodingError> {
    JsonReader reader(settings);
    try {
        return read(reader, value);
    } catch (DecodeFailure& failure) {
        return std::move(failure.error);
    }
}

// Parses JSON text; malformed text fails with the parser's description and no path.
Result<nlohmann::json, DecodingError> parseJson(std::string_view text);

// ---- templates ----

template <typename E>
E JsonReader::enumeration(const Json& value, std::optional<E> (*fromName)(std::string_view)) const {
    const std::string& name = text(value);
    if (auto parsed = fromName(name)) return *parsed;
    failNotAMember(name);
}

template <typename Read>
auto JsonReader::elements(const Json& list, Read&& read) {
    if (!list.is_array()) {
        if (list.is_null()) failNull(ExpectedKind::List);
        failWrongType(ExpectedKind::List);
    }
    using Element = std::decay_t<decltype(read(*this, list))>;
    std::vector<Element> out;
    const auto& items = list.get_ref<const Json::array_t&>();
    out.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        push(i);
        out.push_back(read(*this, items[i]));
        pop();
    }
    return out;
}

template <typename Read>
auto JsonReader::required(const Json& object, std::string_view key, Read&& read) {
    const Json* value = member(object, key);
    if (value == nullptr) failMissing(key);
    push(key);
    if (value->is_null()) failNull(ExpectedKind::Object);
    auto result = read(*this, *value);
    pop();
    return result;
}

template <typename Read>
auto JsonReader::optional(const Json& object, std::string_view key, Read&& read)
    -> std::optional<std::decay_t<decltype(read(*this, object))>> {
    const Json* value = member(object, key);
    if (value == nullptr || value->is_null()) return std::nullopt;
    push(key);
    auto result = read(*this, *value);
    pop();
    return result;
}

template <typename E>
E JsonReader::requiredEnum(const Json& object, std::string_view key, std::optional<E> (*fromName)(std::string_view)) {
    return required(object, key, [fromName](JsonReader& r, const Json& v) { return r.enumeration(v, fromName); });
}

template <typename E>
std::optional<E> JsonReader::optionalEnum(const Json& object, std::string_view key,
                                          std::optional<E> (*fromName)(std::string_view)) {
    return optional(object, key, [fromName](JsonReader& r, const Json& v) { return r.enumeration(v, fromName); });
}

template <typename Read>
auto JsonReader::requiredList(const Json& object, std::string_view key, Read&& read) {
    return required(object, key, [&read](JsonReader& r, const Json& v) { return r.elements(v, read); });
}

template <typename Read>
auto JsonReader::optionalList(const Json& object, std::string_view key, Read&& read) {
    return optional(object, key, [&read](JsonReader& r, const Json& v) { return r.elements(v, read); });
}

}  // namespace nimbril
