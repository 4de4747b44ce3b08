#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/sources/builtins/shortcuts/shortcut_info.h"

namespace nimbril {

// Reading what the shortcuts command prints.
namespace ShortcutsOutput {

// One record per non-blank line, in order, duplicates kept: "Name (UUID)" gives the name and the
// UUID as printed (only the last " (" counts); any other line is a name alone.
std::vector<ShortcutInfo> parseList(std::string_view output);
// The first non-blank line of the error output as one sentence for a card: without a leading
// "Error:" and a trailing " (…)" note that mentions an error, at most 80 characters.
std::string errorMessage(std::string_view errorOutput);
// The most error output a run keeps when no non-blank line has ended within it.
inline constexpr std::size_t kMaxKeptErrorBytes = 64 * 1024;
// Adds a piece of a child's error output to `kept`, but only as much as errorMessage reads: once
// `kept` holds a complete non-blank line, or kMaxKeptErrorBytes, the rest of a run's output is
// dropped as it comes.
void keepErrorOutput(std::string& kept, std::string_view piece);
// A UUID in its canonical 8-4-4-4-12 form, hexadecimal digits of either case.
bool isCanonicalUUID(std::string_view text);

}  // namespace ShortcutsOutput
}  // namespace nimbril
