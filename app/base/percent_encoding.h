#pragma once

#include <string>
#include <string_view>

namespace nimbril {

// Every byte except the unreserved ones (A-Z a-z 0-9 - . _ ~) and those in `kept` written as
// "%" and two upper-case hex digits. With nothing kept it encodes a URL query component.
std::string percentEncoded(std::string_view bytes, std::string_view kept = {});

}  // namespace nimbril
