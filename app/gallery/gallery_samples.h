#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/base/result.h"
#include "app/tools/files/file_report.h"
#include "app/tools/image/image_job.h"

namespace nimbril {

class ImageCodec;

// The gallery's sample files for the file tools' scenes: eight originals made once below
// "files/originals-v1" in the gallery's private temporary folder, a working folder per scene below
// "files/scenes" with copies of what the scene needs, sparse stand-ins for large videos, and the
// image tool's own processing run over the copies. Nothing outside that folder is written, a link
// is never followed, and every original goes in by a temporary file and a rename. Failures are
// left for the scenes to show: a missing sample is a missing file to the tools.
class GallerySamples {
public:
    GallerySamples(std::optional<std::string> temporaryRoot, std::shared_ptr<const ImageCodec> codec);
    // Samples never made: no folder, so every path is only planned and nothing is written or
    // read. Scenes built over them keep their names and order, which is all a filter needs.
    static GallerySamples absent();

    static const std::vector<std::string>& photoSet();
    static const std::vector<std::string>& documentSet();
    static constexpr const char* kLogo = "Logo.png";
    static constexpr const char* kScan = "Scanned invoice.pdf";
    // Every original, in the order they are made.
    static const std::vector<std::string>& originalNames();
    // The photo set as dropped from the desktop: never written.
    static std::vector<std::string> draggedImages();

    // "files" in the gallery's folder, made private; why not when it cannot be.
    Result<std::filesystem::path, std::string> root() const;
    // Where the originals are (made or not).
    std::optional<std::filesystem::path> originals() const;

    // Makes the originals unless their ".done" marker is there; the marker is written only when
    // all eight exist. Whether all eight exist afterwards.
    bool makeOriginals() const;
    // The scene's working folder, emptied (made when missing). A name that is not a plain file
    // name, or a link planted where the folder or its parents should be, is refused and nothing
    // is removed.
    Result<std::filesystem::path, std::string> workspace(const std::string& name) const;
    // Copies of the named originals in `folder`, one path each in order, also for a copy that
    // failed.
    std::vector<std::filesystem::path> copy(const std::vector<std::string>& names,
                                            const std::filesystem::path& folder) const;
    // The originals made, the workspace, copies of the named originals in it.
    std::vector<std::filesystem::path> copies(const std::vector<std::string>& names, const std::string& name) const;
    // "IMG_4830" onward, cycling through the photo set's kinds; `count` of them.
    std::vector<std::filesystem::path> manyImages(const std::string& name, int count) const;
    // "Product demo.mov" (412 MB) and "Standup recording.mov" (186 MB) as sparse files.
    std::vector<std::filesystem::path> videos(const std::string& name) const;
    // An empty file of `megabytes` × 10^6 bytes (a size out of range or not finite: none).
    static bool sparse(const std::filesystem::path& file, double megabytes);
    // Compressed copies of the first two videos faked beside them at 94.6 and 41.2 MB, reported as
    // the video tool reports sizes.
    static FileReport compressedVideos(const std::vector<std::filesystem::path>& sources);
    // The image tool's batch and its estimate line over the files.
    FileReport convert(const std::vector<std::filesystem::path>& files, const ImageJob& job) const;
    std::optional<std::string> estimate(const std::vector<std::filesystem::path>& files, const ImageJob& job) const;

    const std::shared_ptr<const ImageCodec>& codec() const { return m_codec; }

private:
    bool writeOriginal(const std::filesystem::path& folder, const std::string& name) const;

    std::optional<std::string> m_temporaryRoot;
    std::shared_ptr<const ImageCodec> m_codec;
    bool m_absent = false;
};

}  // namespace nimbril
