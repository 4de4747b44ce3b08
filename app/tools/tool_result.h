#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/base/result.h"
#include "app/model/decoding_error.h"

namespace nimbril {

// The answer of a drop action: its headline, the files it wrote and the text it copied. A
// decoded answer always reads as a success: a tool that failed says so by failing instead.
struct ToolResult {
    std::string message;
    std::vector<std::string> outputs;  // file addresses, in order
    std::optional<std::string> copiedText;
    std::optional<std::string> detail;

    friend bool operator==(const ToolResult&, const ToolResult&) = default;
};

// Reads a result object: "message" a text that is not blank, "outputs" (when present) paths that
// begin with "/", "copiedText" an optional text.
Result<ToolResult, DecodingError> decodeToolResult(const nlohmann::json& json);

}  // namespace nimbril
