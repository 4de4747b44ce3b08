#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/tools/files/file_report.h"
#include "app/tools/image/image_job.h"

namespace nimbril {

// The facts of one image file: its size as shown (upright), its format's name, colour profile,
// transparency, bytes, location, camera, resolution and the number of images it holds.
struct ImageInfo {
    std::filesystem::path file;
    PixelSize pixelSize;
    std::string format;
    std::optional<std::string> colorProfile;
    bool hasAlpha = false;
    std::int64_t bytes = 0;
    bool hasLocation = false;
    std::optional<std::string> camera;
    std::optional<double> dpi;
    std::int64_t frameCount = 1;

    friend bool operator==(const ImageInfo&, const ImageInfo&) = default;
};

// What one job did to one file: the output written, or the skip that says why none was.
struct ImageOutcome {
    std::filesystem::path source;
    std::optional<std::filesystem::path> output;
    std::int64_t before = 0;
    std::int64_t after = 0;
    PixelSize pixelSize;
    std::optional<FileReport::Skip> skip;

    friend bool operator==(const ImageOutcome&, const ImageOutcome&) = default;
};

}  // namespace nimbril
