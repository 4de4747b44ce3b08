#pragma once

#include "app/platform/pasteboard/image_probe.h"

namespace nimbril {

// Image bytes read with QImageReader (PNG, and TIFF with qt6-image-formats-plugins).
class QtImageProbe final : public ImageProbe {
public:
    std::optional<ImageDimensions> pixelSize(std::span<const std::uint8_t> bytes) const override;
    std::optional<std::vector<std::uint8_t>> thumbnail(std::span<const std::uint8_t> bytes,
                                                       int longestSide) const override;
};

}  // namespace nimbril
