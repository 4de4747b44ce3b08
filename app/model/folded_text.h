#pragma once

#include <string>
#include <string_view>

namespace nimbril {

// The text with letter case and diacritics folded away, the way place searches compare
// names: "Zürich" and "zurich" fold alike. Text that is not UTF-8 folds to itself.
std::string foldedText(std::string_view text);

}  // namespace nimbril
