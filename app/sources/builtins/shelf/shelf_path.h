#pragma once

#include <string>
#include <string_view>

namespace nimbril {

// The one form every shelf comparison uses: the path with "." and ".." resolved lexically (links
// are not followed) and no trailing "/".
std::string standardShelfPath(std::string_view path);
// Whether `path` lies inside `folder`, both standardized.
bool isInsideFolder(std::string_view path, std::string_view folder);

}  // namespace nimbril
