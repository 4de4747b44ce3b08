#pragma once

#include <cstdint>
#include <string>

namespace nimbril {

// Where a text stops being JSON and why, in one sentence a person can act on. Line and column
// count from 1; columns count code points.
struct JSONSyntaxError {
    std::string message;
    std::int64_t line = 1;
    std::int64_t column = 1;

    // "Line <line>, column <column>: <message>".
    std::string description() const {
        return "Line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
    }

    friend bool operator==(const JSONSyntaxError&, const JSONSyntaxError&) = default;
};

}  // namespace nimbril
