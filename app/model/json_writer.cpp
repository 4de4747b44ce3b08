#include "app/model/json_writer.h"

#include "app/base/byte_words.h"

#include <cassert>
#include <charconv>
#include <cmath>

#include <unicode/utf8.h>

#include "app/model/vesk_date.h"

namespace nimbril {

void JsonWriter::separate() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_hasItem.empty()) {
        if (m_hasItem.back()) m_out += ',';
        m_hasItem.back() = true;
    }
}

void JsonWriter::open(char bracket) {
    separate();
    m_out += bracket;
    m_hasItem.push_back(false);
#ifndef NDEBUG
    m_lastKey.emplace_back();
#endif
}

void JsonWriter::close(char bracket) {
    m_out += bracket;
    m_hasItem.pop_back();
#ifndef NDEBUG
    m_lastKey.pop_back();
#endif
}

JsonWriter& JsonWriter::beginObject() {
    open('{');
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    close('}');
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    open('[');
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    close(']');
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
#ifndef NDEBUG
    assert((m_lastKey.back().empty() || m_lastKey.back() < name) && "keys must be written in sorted order");
    m_lastKey.back() = name;
#endif
    separate();
    appendString(name);
    m_out += ':';
    m_afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::text(std::string_view value) {
    separate();
    appendString(value);
    return *this;
}

void JsonWriter::appendString(std::string_view value) {
    m_out += '"';
    std::size_t start = 0;
    auto flush = [&](std::size_t end) { m_out.append(value.data() + start, end - start); };
    std::size_t i = 0;
    while (i < value.size()) {
        // Printable ASCII that needs no escape, by far the most of any text, is copied in runs,
        // looked at eight bytes at a time while it lasts.
        while (i + byte_words::kSize <= value.size()) {
            const std::uint64_t word = byte_words::load(value.data() + i);
            if (byte_words::anyHigh(word) || byte_words::anyBelow(word, 0x20) || byte_words::anyEqual(word, '"') ||
                byte_words::anyEqual(word, '\\') || byte_words::anyEqual(word, '/'))
                break;
            i += byte_words::kSize;
        }
        if (i == value.size()) break;
        const auto c = static_cast<unsigned char>(value[i]);
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\' && c != '/') {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            // Keep valid UTF-8 as it is; an invalid sequence becomes U+FFFD.
            int32_t next = static_cast<int32_t>(i);
            UChar32 scalar = 0;
            U8_NEXT(value.data(), next, static_cast<int32_t>(value.size()), scalar);
            if (scalar < 0) {
                flush(i);
                m_out += "\xEF\xBF\xBD";
                start = static_cast<std::size_t>(next);
            }
            i = static_cast<std::size_t>(next);
            continue;
        }
        const char* escape = nullptr;
        switch (c) {
            case '"':
                escape = "\\\"";
                break;
            case '\\':
                escape = "\\\\";
                break;
            case '/':
                escape = "\\/";
                break;
            case '\b':
                escape = "\\b";
                break;
            case '\f':
                escape = "\\f";
                break;
            case '\n':
                escape = "\\n";
                break;
            case '\r':
                escape = "\\r";
                break;
            case '\t':
                escape = "\\t";
                break;
            default:
                break;
        }
        if (escape != nullptr || c < 0x20) {
            flush(i);
            if (escape != nullptr) {
                m_out += escape;
            } else {
                static constexpr char kHex[] = "0123456789abcdef";
                m_out += "\\u00";
                m_out += kHex[c >> 4];
                m_out += kHex[c & 0xF];
            }
            start = i + 1;
        }
        ++i;
    }
    flush(value.size());
    m_out += '"';
}

JsonWriter& JsonWriter::integer(int64_t value) {
    separate();
    char buffer[24];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    m_out.append(buffer, end);
    return *this;
}

JsonWriter& JsonWriter::real(double value) {
    separate();
    if (!std::isfinite(value)) {
        m_failed = true;
        m_out += '0';
        return *this;
    }
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    m_out.append(buffer, end);
    return *this;
}

JsonWriter& JsonWriter::boolean(bool value) {
    separate();
    m_out += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::date(double secondsSince1970) { return text(formatInternetDate(secondsSince1970)); }

JsonWriter& JsonWriter::value(const nlohmann::json& v) {
    using Type = nlohmann::json::value_t;
    switch (v.type()) {
        case Type::object:
            beginObject();
            for (const auto& [name, member] : v.get_ref<const nlohmann::json::object_t&>()) {
                key(name);
                value(member);
            }
            return endObject();
        case Type::array:
            beginArray();
            for (const auto& element : v.get_ref<const nlohmann::json::array_t&>()) value(element);
            return endArray();
        case Type::string:
            return text(v.get_ref<const std::string&>());
        case Type::boolean:
            return boolean(v.get<bool>());
        case Type::number_integer:
            return integer(v.get<int64_t>());
        case Type::number_unsigned: {
            separate();
            char buffer[24];
            auto end = std::to_chars(buffer, buffer + sizeof buffer, v.get<uint64_t>()).ptr;
            m_out.append(buffer, end);
            return *this;
        }
        case Type::number_float:
            return real(v.get<double>());
        case Type::null:
        case Type::discarded:
        case Type::binary:
        default:
            separate();
            m_out += "null";
            return *this;
    }
}

std::optional<std::string> writeVeskJson(const nlohmann::json& value) {
    JsonWriter writer;
    writer.value(value);
    if (writer.failed()) return std::nullopt;
    return writer.take();
}

}  // namespace nimbril
