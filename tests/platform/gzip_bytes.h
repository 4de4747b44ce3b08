#pragma once
// Bodies packed as a server packs them for "Content-Encoding: gzip".

#include <cstddef>
#include <string>
#include <string_view>

namespace nimbril::testing {

std::string gzipped(std::string_view text);

// `size` zero bytes packed: a few kilobytes that unpack to far more.
std::string gzippedZeros(std::size_t size);

}  // namespace nimbril::testing
