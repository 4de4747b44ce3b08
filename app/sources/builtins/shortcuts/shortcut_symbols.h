#pragma once

#include <string>
#include <string_view>

namespace nimbril::ShortcutSymbols {

inline constexpr std::string_view kDefault = "square.2.layers.3d.fill";

// The symbol for a shortcut by the words of its name: the first row of the table with a keyword
// that is one of the name's words, or a phrase the name contains; else the default.
std::string symbol(std::string_view name);

}  // namespace nimbril::ShortcutSymbols
