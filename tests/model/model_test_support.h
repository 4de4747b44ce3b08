#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/model/json_reader.h"
#include "app/model/json_writer.h"

namespace nimbril::testing {

inline const VeskDecoderSettings kSettings{1'700'000'000.0, 2};

// Reads `text` with a record reader; fails the test on malformed JSON.
template <typename Read>
auto read(std::string_view text, Read&& reader) {
    return decodeWith(nlohmann::json::parse(text), kSettings, reader);
}

// The readable sentence of the failure of reading `text`, or "" when it was read.
template <typename Read>
std::string failure(std::string_view text, Read&& reader) {
    auto result = read(text, reader);
    return result.ok() ? std::string() : result.error().readable();
}

template <typename T, typename Write>
std::string written(const T& record, Write&& write) {
    auto text = encodeWith([&](JsonWriter& w) { write(w, record); });
    EXPECT_TRUE(text.has_value());
    return text.value_or("");
}

}  // namespace nimbril::testing
