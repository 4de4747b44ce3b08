#pragma once
// Which screens show a full-screen window now.

#include "app/platform/x11/screen_reader.h"

#include <cstdint>
#include <set>
#include <vector>

namespace nimbril {

class FullscreenReader {
public:
    virtual ~FullscreenReader() = default;
    // The ids, among `screens`, of the screens a full-screen window covers.
    virtual std::set<std::uint32_t> fullScreenScreens(const std::vector<X11Screen>& screens) = 0;
};

}  // namespace nimbril
