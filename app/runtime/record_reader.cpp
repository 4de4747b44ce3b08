#include "app/runtime/record_reader.h"

#include "app/runtime/whole_numbers.h"

namespace nimbril {

RecordReader::RecordReader(const JSONValue& value) : m_object(value.object()) {
    if (!m_object) fail("expected an object");
}

void RecordReader::fail(std::string message) {
    if (!m_error) m_error = RecordError{std::move(message)};
}

void RecordReader::wrongType(std::string_view key, std::string_view expected) {
    fail(std::string(key) + " isn’t " + std::string(expected));
}

const JSONValue* RecordReader::member(std::string_view key, bool required) {
    if (!m_object) return nullptr;
    auto found = m_object->find(key);
    if (found == m_object->end() || (!required && found->second.isNull())) {
        if (required && found == m_object->end()) fail(std::string(key) + " is missing");
        return nullptr;
    }
    return &found->second;
}

std::string RecordReader::string(std::string_view key) {
    const JSONValue* value = member(key, true);
    if (!value) return {};
    if (const std::string* text = value->string()) return *text;
    wrongType(key, "a string");
    return {};
}

std::optional<std::string> RecordReader::optionalString(std::string_view key) {
    const JSONValue* value = member(key, false);
    if (!value) return std::nullopt;
    if (const std::string* text = value->string()) return *text;
    wrongType(key, "a string");
    return std::nullopt;
}

std::int64_t RecordReader::integer(std::string_view key) {
    const JSONValue* value = member(key, true);
    if (!value) return 0;
    if (const double* number = value->number()) {
        if (auto whole = exactInt64(*number)) return *whole;
    }
    wrongType(key, "a whole number");
    return 0;
}

std::optional<double> RecordReader::optionalNumber(std::string_view key) {
    const JSONValue* value = member(key, false);
    if (!value) return std::nullopt;
    if (const double* number = value->number()) return *number;
    wrongType(key, "a number");
    return std::nullopt;
}

JSONValue::Array RecordReader::array(std::string_view key) {
    const JSONValue* value = member(key, true);
    if (!value) return {};
    if (const JSONValue::Array* elements = value->array()) return *elements;
    wrongType(key, "an array");
    return {};
}

JSONValue RecordReader::value(std::string_view key) {
    const JSONValue* value = member(key, true);
    return value ? *value : JSONValue();
}

std::optional<JSONValue> RecordReader::optionalValue(std::string_view key) {
    const JSONValue* value = member(key, false);
    if (!value) return std::nullopt;
    return *value;
}

}  // namespace nimbril
