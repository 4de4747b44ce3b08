#include "app/render/controls/file_thumbnails.h"

#include <QMimeDatabase>

#include <system_error>

#include "app/platform/images/image_codec.h"

namespace nimbril {

FileThumbnails::FileThumbnails(std::shared_ptr<const ImageCodec> images, Makers makers)
    : m_images(std::move(images)), m_makers(std::move(makers)) {}

FileThumbnails::Kind FileThumbnails::kindOf(const std::filesystem::path& file) {
    const QMimeType type =
        QMimeDatabase().mimeTypeForFile(QString::fromStdString(file.string()), QMimeDatabase::MatchExtension);
    if (type.inherits(QStringLiteral("application/pdf"))) return Kind::pdf;
    const QString name = type.name();
    if (name.startsWith(QLatin1String("image/"))) return Kind::image;
    if (name.startsWith(QLatin1String("video/"))) return Kind::movie;
    return Kind::other;
}

std::optional<QImage> FileThumbnails::cached(const std::filesystem::path& file, double side) {
    const auto key = thumbnailKey(file.string(), side);
    return key ? m_cache.find(*key) : std::nullopt;
}

std::optional<QImage> FileThumbnails::picture(const std::filesystem::path& file, double side) {
    const auto key = thumbnailKey(file.string(), side);
    if (!key) return std::nullopt;
    if (auto hit = m_cache.find(*key)) return hit;
    auto made = make(file, thumbnailPixels(side));
    if (made) m_cache.store(*key, *made);
    return made;
}

std::optional<QImage> FileThumbnails::make(const std::filesystem::path& file, int pixels) const {
    std::error_code error;
    // A FIFO would block the reader; devices and folders have no picture.
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    switch (kindOf(file)) {
        case Kind::image: {
            if (!m_images) return std::nullopt;
            const auto decoded = m_images->decodeUpright(file, pixels);
            if (!decoded) return std::nullopt;
            const auto bytes =
                m_images->encode(*decoded, ImageEncoding{"png", std::nullopt, false, false}, {});
            if (!bytes.ok()) return std::nullopt;
            QImage image;
            if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.value().data()),
                                    static_cast<int>(bytes.value().size()), "PNG"))
                return std::nullopt;
            return image;
        }
        case Kind::pdf:
            return m_makers.pdfPage ? m_makers.pdfPage(file, pixels) : std::nullopt;
        case Kind::movie:
            return m_makers.movieFrame ? m_makers.movieFrame(file, pixels) : std::nullopt;
        case Kind::other:
            break;
    }
    return std::nullopt;
}

}  // namespace nimbril
