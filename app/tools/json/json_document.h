#pragma once

#include "app/tools/json/json_node.h"
#include "app/tools/json/json_syntax_error.h"

#include <optional>
#include <string>
#include <string_view>

namespace nimbril {

// Writing a JSON tree back as text, sorting its keys, and showing where a text went wrong.
namespace JSONDocument {

// Appends `node` standing at `level`: formatted with `indent` as the indent unit, minified
// without one. No space after commas and no line feed at the end.
void write(const JSONNode& node, std::string& into, std::optional<std::string_view> indent, int level = 0);

// Appends `text` as a JSON string literal; only what must be escaped is.
void writeString(std::string_view text, std::string& into);

// The same tree with every object's members ordered by key (by code points, stable).
JSONNode sortingKeys(const JSONNode& node);

// A few numbered lines of `text` ending at the error's line, with a caret under its column;
// empty when that line is not in the text.
std::string excerpt(std::string_view text, const JSONSyntaxError& error, int context);

}  // namespace JSONDocument

}  // namespace nimbril
