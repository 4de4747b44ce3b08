#pragma once
// Small image files made in the test with vips and tagged with exiv2.

#include <filesystem>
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

// The pixel at (x, y) of the file's first image, band by band.
std::vector<double> pixelAt(const std::filesystem::path& file, int x, int y);

// The EXIF and XMP keys exiv2 reads from the file.
std::vector<std::string> metadataKeys(const std::filesystem::path& file);

}  // namespace nimbril::testing
