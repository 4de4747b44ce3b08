#pragma once

#include <QImage>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/tools/controls/thumbnail_cache.h"

namespace nimbril {

class ImageCodec;

// The pictures file thumbnails show, made at twice the side in pixels and kept for the whole run
// (200 at most, least recently used out first): images through the image codec (upright, never
// enlarged), a PDF's first page and a movie's frame at half a second through the makers given.
// Only regular files are read (a FIFO or a folder gets its icon); failures are not cached, so the
// next look tries again. Safe from any thread.
class FileThumbnails {
public:
    using Maker = std::function<std::optional<QImage>(const std::filesystem::path& file, int pixels)>;
    struct Makers {
        Maker pdfPage;     // none: PDFs show their icon
        Maker movieFrame;  // none: movies show their icon
    };
    enum class Kind { other, image, pdf, movie };

    explicit FileThumbnails(std::shared_ptr<const ImageCodec> images = nullptr, Makers makers = {});

    // By the name's type in the MIME database; the file is not read.
    static Kind kindOf(const std::filesystem::path& file);
    // The cached picture, else a new one; none when there is no picture to show.
    std::optional<QImage> picture(const std::filesystem::path& file, double side);
    std::optional<QImage> cached(const std::filesystem::path& file, double side);

private:
    std::optional<QImage> make(const std::filesystem::path& file, int pixels) const;

    std::shared_ptr<const ImageCodec> m_images;
    Makers m_makers;
    ThumbnailCache<QImage> m_cache{200};
};

}  // namespace nimbril
