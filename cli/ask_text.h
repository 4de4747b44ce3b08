#pragma once
// Small text helpers of the ask command and the MCP tools.

#include <string>
#include <string_view>

namespace nimbril::vesk {

// The text between double quotes with quotes, backslashes and control characters escaped
// ("%q"): \a \b \f \n \r \t \v by name, other controls as \xNN or \uNNNN, bytes that are not
// UTF-8 as \xNN; every printable character stays as it is.
std::string quoteText(std::string_view text);

// A decimal integer with an optional sign, as the command line and button ids write it.
// False, and `value` untouched, when the text is not one or does not fit in an int.
bool parseDecimal(std::string_view text, int& value);

}  // namespace nimbril::vesk
