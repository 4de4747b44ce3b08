#pragma once

#include <string>

namespace nimbril {

// Removes the twelve invisible scalars that can reorder or hide producer text (embeddings,
// overrides, isolates, zero-width space, word joiner, zero-width no-break space).
// A text without any is returned as it came, without a copy.
std::string withoutDirectionOverrides(std::string text);

// Cleans a producer text to one line: invisible scalars removed, then, only when the text holds
// a line break or a tab, every run of white space folded to one space and both ends trimmed.
std::string singleLine(std::string text);

}  // namespace nimbril
