#pragma once

#include <string_view>

namespace nimbril {

// Writes every byte to `fd`, going on after interrupted or partial writes; false on any other
// failure (the reader went away, the disk is full).
bool writeAll(int fd, std::string_view bytes);

}  // namespace nimbril
