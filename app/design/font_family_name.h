#pragma once

#include <string>
#include <string_view>

#include "app/base/result.h"
#include "app/design/font_file_error.h"

namespace nimbril {

// A font's `name` table naming its face `family` (plain ASCII), so that a face made from another
// is told apart from it: the family, full, unique and PostScript names are the new family's, with
// the face's style ("Book", "Bold") after it; every other name (the style, the copyright, the
// licence) is kept as it was.
Result<std::string, FontFileError> withFamilyName(std::string_view nameTable, std::string_view family);

}  // namespace nimbril
