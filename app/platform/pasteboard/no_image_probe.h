#pragma once

#include "app/platform/pasteboard/image_probe.h"

namespace nimbril {

// Where no image reader is at hand: images give neither a size nor a thumbnail.
class NoImageProbe final : public ImageProbe {
public:
    std::optional<ImageDimensions> pixelSize(std::span<const std::uint8_t>) const override { return std::nullopt; }
    std::optional<std::vector<std::uint8_t>> thumbnail(std::span<const std::uint8_t>, int) const override {
        return std::nullopt;
    }
};

}  // namespace nimbril
