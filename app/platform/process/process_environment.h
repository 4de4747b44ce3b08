#pragma once

#include <map>
#include <string>

namespace nimbril {

// The application's own environment, name to value; what its children start from.
std::map<std::string, std::string> currentProcessEnvironment();

}  // namespace nimbril
