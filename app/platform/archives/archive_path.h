#pragma once

#include <string_view>

namespace nimbril {

// Whether an archive entry's stored path lands inside the folder it is unpacked into: not
// absolute, no backslash, no NUL and no ".." component (components split at "/", empty ones
// kept). "a..b" and "a/.../b" stay inside.
bool staysInsideFolder(std::string_view entryPath);

}  // namespace nimbril
