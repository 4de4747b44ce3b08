#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbril {

// Line-level reading of TOML, enough to edit a configuration file line by line and keep every
// line the app does not own exactly as it was. A line is given without its terminator.
namespace toml_lines {

// One flag per line: true when the line begins inside a multi-line string an earlier line opened.
std::vector<bool> startsInsideMultilineString(const std::vector<std::string>& lines);
// A table header ([name]) or an array-of-tables header ([[name]]), comment allowed after it.
bool isTableHeader(std::string_view line);
// The key as a normalised dotted name: quotes removed, blanks around parts dropped.
std::string dottedKey(std::string_view key);
// The normalised name of the table a header line opens; nothing for any other line.
std::optional<std::string> tableName(std::string_view line);

}  // namespace toml_lines
}  // namespace nimbril
