#pragma once
// Small image files made in the test with vips and tagged with exiv2.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace nimbril::testing {

// A 3 × 1 RGBA PNG: red opaque, green half transparent, blue fully transparent.
void writeTransparentPng(const std::filesystem::path& file);
// A 4 × 2 JPEG stored landscape with orientation 6, camera make and model, GPS and XMP.
void writeTaggedJpeg(const std::filesystem::path& file);
// A GIF of two 4 × 4 frames.
void writeTwoFrameGif(const std::filesystem::path& file);
// A 16 × 12 JPEG carrying lcms2's built-in sRGB profile.
void writeJpegWithProfile(const std::filesystem::path& file);

// A grainy RGB PNG of the given size, slow enough to encode to be stopped half-way.
void writeGrainyPng(const std::filesystem::path& file, int width, int height);

// A picture of flat colour blocks, as a drawing is, written in the kind of the file's suffix (PNG
// or JPEG); a few hundred bytes at a hundred pixels, as it compresses well.
void writeBlocks(const std::filesystem::path& file, int width, int height);

// Every sample of a file's first image as its loader decodes it, with its size.
struct DecodedPixels {
    int width = 0;
    int height = 0;
    int bands = 0;
    std::string samples;

    friend bool operator==(const DecodedPixels&, const DecodedPixels&) = default;
    friend void PrintTo(const DecodedPixels& pixels, std::ostream* out) {
        *out << pixels.width << " x " << pixels.height << " x " << pixels.bands << " (" << pixels.samples.size()
             << " bytes)";
    }
};
// None when the file does not decode whole.
DecodedPixels pixelsOf(const std::filesystem::path& file);

// The pixel at (x, y) of the file's first image, band by band.
std::vector<double> pixelAt(const std::filesystem::path& file, int x, int y);

// The EXIF and XMP keys exiv2 reads from the file.
std::vector<std::string> metadataKeys(const std::filesystem::path& file);

}  // namespace nimbril::testing
