#pragma once

#include "app/layout/notch_layout.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace nimbril {

// A layout read from JSON, or the reason it could not be: the path of the failing key and what
// was expected there ("left[0].key: expected a string, found a number").
struct LayoutDecoding {
    std::optional<NotchLayout> layout;
    std::string error;
};

// The JSON form of a layout, the content of layout.json and the "layout" member of a setup file.
// Unknown keys are ignored; missing keys take their defaults; a key of the wrong type fails the
// whole document, except enumeration words and hiding lists, which fall back.
LayoutDecoding decodeNotchLayout(const nlohmann::json& value);
LayoutDecoding decodeNotchLayout(std::string_view text);

// Writes exactly the keys the format writes: every top-level key, "hiding" only when not empty,
// "tint" and "label" only when set.
nlohmann::json encodeNotchLayout(const NotchLayout& layout);

// Pretty-printed with sorted keys, as stored on disk. Empty with `error` set when a text of the
// layout is not valid UTF-8 and so cannot be written as JSON.
std::string encodeNotchLayoutText(const NotchLayout& layout, std::string& error);

// The shared pretty, sorted rendering of a JSON document (layout files and setup files).
std::string prettyJson(const nlohmann::json& value, std::string& error);

}  // namespace nimbril
