#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace nimbril {

// An image's width and height as its metadata gives them.
struct ImageDimensions {
    double width = 0;
    double height = 0;
    friend bool operator==(const ImageDimensions&, const ImageDimensions&) = default;
};

// What the clipboard history learns of copied image bytes. Any thread.
class ImageProbe {
public:
    virtual ~ImageProbe() = default;
    // The width and height the image's metadata gives; none when the bytes are no image.
    virtual std::optional<ImageDimensions> pixelSize(std::span<const std::uint8_t> bytes) const = 0;
    // A PNG of the whole image, turned upright, its longest side at most `longestSide` pixels;
    // none when the bytes are no readable image.
    virtual std::optional<std::vector<std::uint8_t>> thumbnail(std::span<const std::uint8_t> bytes,
                                                               int longestSide) const = 0;
};

// For tests: bytes starting with "IMG" are an image of `size`, whose thumbnail is "PNG" and
// the side asked for.
class FakeImageProbe final : public ImageProbe {
public:
    ImageDimensions size{640, 480};

    std::optional<ImageDimensions> pixelSize(std::span<const std::uint8_t> bytes) const override {
        if (!isImage(bytes)) return std::nullopt;
        return size;
    }
    std::optional<std::vector<std::uint8_t>> thumbnail(std::span<const std::uint8_t> bytes,
                                                       int longestSide) const override {
        if (!isImage(bytes)) return std::nullopt;
        return std::vector<std::uint8_t>{'P', 'N', 'G', static_cast<std::uint8_t>(longestSide)};
    }

private:
    static bool isImage(std::span<const std::uint8_t> bytes) {
        return bytes.size() >= 3 && bytes[0] == 'I' && bytes[1] == 'M' && bytes[2] == 'G';
    }
};

}  // namespace nimbril
