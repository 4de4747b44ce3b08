#include "app/platform/pasteboard/qt_image_probe.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

namespace nimbril {
namespace {

QByteArray view(std::span<const std::uint8_t> bytes) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

std::optional<ImageDimensions> QtImageProbe::pixelSize(std::span<const std::uint8_t> bytes) const {
    QByteArray data = view(bytes);
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid()) return std::nullopt;
    return ImageDimensions{static_cast<double>(size.width()), static_cast<double>(size.height())};
}

std::optional<std::vector<std::uint8_t>> QtImageProbe::thumbnail(std::span<const std::uint8_t> bytes,
                                                                 int longestSide) const {
    QByteArray data = view(bytes);
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull() || longestSide < 1) return std::nullopt;
    if (image.width() > longestSide || image.height() > longestSide)
        image = image.scaled(longestSide, longestSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    if (!image.save(&out, "PNG")) return std::nullopt;
    return std::vector<std::uint8_t>(png.begin(), png.end());
}

}  // namespace nimbril
