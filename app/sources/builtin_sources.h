#pragma once

#include <vector>

#include "app/sources/native_source.h"

namespace nimbril {

// The eighteen built-in sources in their fixed order: the order of the host's descriptors and
// of every list built from them.
namespace BuiltinSources {

std::vector<SourceType> all();

}  // namespace BuiltinSources

// Stands in for a built-in source whose own code is not part of the application yet: it can
// be placed and started, and shows nothing.
class PlaceholderSource final : public NativeSource {
public:
    void start() override {}
    void stop() override {}
};

}  // namespace nimbril
