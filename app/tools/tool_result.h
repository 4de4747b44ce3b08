#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/design/tone.h"

namespace nimbril {

// The answer of a drop action: its headline, the files it wrote (file addresses, in order), the
// text it copied, how it went and a second line.
struct ToolResult {
    std::string message;
    std::vector<std::string> outputs;
    std::optional<std::string> copiedText;
    Tone tone = Tone::Positive;
    std::optional<std::string> detail;

    friend bool operator==(const ToolResult&, const ToolResult&) = default;
};

}  // namespace nimbril
