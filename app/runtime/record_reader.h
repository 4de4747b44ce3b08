#pragma once

#include "app/runtime/json_value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nimbril {

// Why a message from the runtime did not read as the record expected, naming the member.
struct RecordError {
    std::string message;
    friend bool operator==(const RecordError&, const RecordError&) = default;
};

// Reads the members of one JSON object strictly, the way every runtime record is read: a
// required member that is missing or of the wrong type, or an optional one of the wrong type,
// fails the whole record (the first problem is kept); an absent or null optional member reads
// as none; members nobody asks for are ignored. Integers must be whole numbers.
class RecordReader {
public:
    explicit RecordReader(const JSONValue& value);

    std::string string(std::string_view key);
    std::optional<std::string> optionalString(std::string_view key);
    std::int64_t integer(std::string_view key);
    std::optional<double> optionalNumber(std::string_view key);
    JSONValue::Array array(std::string_view key);
    // Any JSON value, null included, as long as the member is there.
    JSONValue value(std::string_view key);
    std::optional<JSONValue> optionalValue(std::string_view key);

    // Marks the record as failed from outside, for rules the reader does not know.
    void fail(std::string message);

    bool ok() const { return !m_error; }
    const std::optional<RecordError>& error() const { return m_error; }

private:
    const JSONValue* member(std::string_view key, bool required);
    void wrongType(std::string_view key, std::string_view expected);

    const JSONValue::Object* m_object = nullptr;
    std::optional<RecordError> m_error;
};

}  // namespace nimbril
