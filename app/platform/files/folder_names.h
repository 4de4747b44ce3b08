#pragma once

#include <string>
#include <vector>

namespace nimbril {

// The names in the folder open at `folder`, without "." and "..": read through a copy of the
// descriptor, which stays open and the caller's. None when it cannot be read.
std::vector<std::string> namesInOpenFolder(int folder);

}  // namespace nimbril
