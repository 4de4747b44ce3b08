#pragma once

#include <map>
#include <string>

namespace nimbril {

// A process's environment, name to value.
using Environment = std::map<std::string, std::string>;

// The application's own environment; what its children start from.
Environment currentProcessEnvironment();

}  // namespace nimbril
