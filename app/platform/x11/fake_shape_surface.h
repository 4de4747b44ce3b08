#pragma once

#include "app/platform/x11/shape_surface.h"

#include <vector>

namespace nimbril::testing {

// Records every write.
class FakeShapeSurface final : public ShapeSurface {
public:
    void setBounding(const PixelRegion& region) override { boundingWrites.push_back(region); }
    void setInput(const PixelRegion& region) override { inputWrites.push_back(region); }
    bool composited() const override { return compositor; }
    bool compositor = false;
    std::vector<PixelRegion> boundingWrites;
    std::vector<PixelRegion> inputWrites;
};

}  // namespace nimbril::testing
