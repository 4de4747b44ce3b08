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
// A UUID in its canonical 8-4-4-4-12 form, hexadecimal digits of either case.
bool isCanonicalUUID(std::string_view text);

}  // namespace ShortcutsOutput
}  // namespace nimbril
