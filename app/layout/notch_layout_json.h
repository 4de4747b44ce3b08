#pragma once

#include "app/base/result.h"
#include "app/layout/notch_layout.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace nimbril {

// Why a layout could not be read or written, in words for the log: for reading, the path of the
// failing key and what was expected there ("left[0].key: expected a string, found a number").
struct LayoutError {
    std::string message;
    const std::string& description() const { return message; }
};

// A layout read from JSON, or why it could not be.
using LayoutDecoding = Result<NotchLayout, LayoutError>;

// The JSON form of a layout, the content of layout.json and the "layout" member of a setup file.
// Unknown keys are ignored; missing keys take their defaults; a key of the wrong type fails the
// whole document, except enumeration words and hiding lists, which fall back.
LayoutDecoding decodeNotchLayout(const nlohmann::json& value);
LayoutDecoding decodeNotchLayout(std::string_view text);

// Writes exactly the keys the format writes: every top-level key, "hiding" only when not empty,
// "tint" and "label" only when set.
nlohmann::json encodeNotchLayout(const NotchLayout& layout);

// Pretty-printed with sorted keys, as stored on disk. Fails when a text of the layout is not
// valid UTF-8 and so cannot be written as JSON.
Result<std::string, LayoutError> encodeNotchLayoutText(const NotchLayout& layout);

// The shared pretty, sorted rendering of a JSON document (layout files and setup files).
Result<std::string, LayoutError> prettyJson(const nlohmann::json& value);

}  // namespace nimbril
