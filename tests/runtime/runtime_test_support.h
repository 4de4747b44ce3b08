#pragma once

#include "app/platform/log.h"
#include "app/runtime/json_value.h"
#include "app/runtime/runtime.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace nimbril {
// Test failures show values as JSON text and errors as their sentences.
inline void PrintTo(const JSONValue& value, std::ostream* out) { *out << value.serialized().value_or("<not JSON>"); }
inline void PrintTo(const RuntimeProcessError& error, std::ostream* out) { *out << error.description(); }
}  // namespace nimbril

namespace nimbril::testing {

// What one request got back, and how many times.
struct Outcome {
    int calls = 0;
    std::optional<RuntimeResult> result;

    bool succeededWith(const JSONValue& value) const {
        return calls == 1 && result && result->ok() && **result == value;
    }
    bool failedWith(const RuntimeProcessError& error) const {
        return calls == 1 && result && !result->ok() && result->error() == error;
    }
};

inline Runtime::Completion recordInto(const std::shared_ptr<Outcome>& outcome) {
    return [outcome](const RuntimeResult& result) {
        ++outcome->calls;
        outcome->result = result;
    };
}

inline JSONValue json(std::string_view text) {
    auto parsed = JSONValue::parse(text);
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed.value_or(JSONValue());
}

}  // namespace nimbril::testing
