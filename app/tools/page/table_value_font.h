#pragma once

#include <string_view>

namespace nimbril {

// Whether a plain table's value is set in the monospaced font: paths and hashes; else never
// texts under 4 characters or with whitespace; else those with a digit of any script or one of
// / - _ : . = + # @ (versions, ids, addresses).
bool looksLikeCode(std::string_view value);

}  // namespace nimbril
