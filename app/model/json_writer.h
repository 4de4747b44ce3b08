#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace nimbril {

// Writes JSON text the way every card is written: no spaces, "/" escaped as "\/", dates as
// whole-second ISO 8601 in UTC. Record writers give the keys of each object in sorted order
// (checked in debug builds), so no object is built or sorted on the way.
class JsonWriter {
public:
    JsonWriter() { m_out.reserve(1024); }

    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(std::string_view name);

    JsonWriter& text(std::string_view value);
    JsonWriter& integer(int64_t value);
    JsonWriter& real(double value);  // NaN and infinity mark the writing as failed
    JsonWriter& boolean(bool value);
    JsonWriter& date(double secondsSince1970);
    // Any JSON value, its object keys in sorted order.
    JsonWriter& value(const nlohmann::json& value);

    // A number that JSON cannot hold was written.
    bool failed() const { return m_failed; }
    std::string take() { return std::move(m_out); }

private:
    void separate();
    void open(char bracket);
    void close(char bracket);
    void appendString(std::string_view value);

    std::string m_out;
    std::vector<bool> m_hasItem;
    bool m_afterKey = false;
    bool m_failed = false;
#ifndef NDEBUG
    std::vector<std::string> m_lastKey;
#endif
};

// Runs a record writer; nothing when it wrote a number that JSON cannot hold.
template <typename Write>
std::optional<std::string> encodeWith(Write&& write) {
    JsonWriter writer;
    write(writer);
    if (writer.failed()) return std::nullopt;
    return writer.take();
}

// Every value of a JSON document written by the card model's rules; nothing when the document
// holds a number that JSON cannot hold.
std::optional<std::string> writeVeskJson(const nlohmann::json& value);

}  // namespace nimbril
