#pragma once

#include <vector>

#include "app/sources/native_source.h"

namespace nimbril {

// The eighteen built-in sources in their fixed order: the order of the host's descriptors and
// of every list built from them.
namespace BuiltinSources {

std::vector<SourceType> all();

}  // namespace BuiltinSources

}  // namespace nimbril
