#pragma once
// Text helpers of the tool's cards and output reduction, over the shared UTF-8 rules.

#include <string>
#include <string_view>

#include "app/base/text_trim.h"
#include "app/base/utf8.h"

namespace nimbril::vesk {

// Splits on runs of Unicode white space and joins the pieces with single spaces.
std::string collapseSpace(std::string_view text);

}  // namespace nimbril::vesk
