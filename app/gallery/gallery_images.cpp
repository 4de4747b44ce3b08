#include "app/gallery/gallery_images.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include "app/gallery/gallery_temp_folder.h"
#include "app/platform/files/private_folder.h"
#include "app/tools/qr/qr_codec.h"

namespace nimbril::GalleryImages {
namespace {

// Where a file of the gallery's folder is, or would be had the folder been usable.
std::filesystem::path target(const std::string& name, const std::optional<std::string>& temporaryRoot) {
    auto folder = GalleryTempFolder::ensure(temporaryRoot);
    if (folder.ok()) return folder.value() / name;
    return std::filesystem::path(temporaryRoot && !temporaryRoot->empty() ? *temporaryRoot : "/tmp") / name;
}

void writePNG(const QImage& image, const std::string& name, const std::optional<std::string>& temporaryRoot) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return;
    // A picture that cannot be written leaves its reader finding no code; the run goes on.
    (void)GalleryTempFolder::write(temporaryRoot, name, std::string_view(bytes.constData(), bytes.size()));
}

}  // namespace

std::filesystem::path qrPoster(const QRCodec& codec, const std::string& text, const std::string& name,
                               const std::optional<std::string>& temporaryRoot) {
    const std::filesystem::path file = target(name, temporaryRoot);
    const auto matrix = codec.matrix(text, QRCodec::Correction::medium);
    if (!matrix) return file;
    const auto png = codec.png(*matrix, 8);
    if (!png) return file;
    const QImage code = QImage::fromData(reinterpret_cast<const uchar*>(png->data()), static_cast<int>(png->size()));
    if (code.isNull()) return file;

    constexpr int kWidth = 640, kHeight = 480;
    QImage poster(kWidth, kHeight, QImage::Format_RGB32);
    poster.fill(QColor::fromRgbF(0.96f, 0.94f, 0.90f));
    QPainter painter(&poster);
    // The square stands 120 points above the bottom edge: its top is 480 − 120 − 220 from the top.
    painter.drawImage(QRectF(380, kHeight - 120 - 220, 220, 220), code);
    painter.end();
    writePNG(poster, name, temporaryRoot);
    return file;
}

std::filesystem::path blank(const std::optional<std::string>& temporaryRoot) {
    const std::string name = "Sunset.png";
    constexpr int kWidth = 320, kHeight = 240;
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, kHeight, 0, 0);
    gradient.setColorAt(0, QColor(0xFF, 0x95, 0x00));
    gradient.setColorAt(0.5, QColor(0xFF, 0x2D, 0x55));
    gradient.setColorAt(1, QColor(0xAF, 0x52, 0xDE));
    painter.fillRect(picture.rect(), gradient);
    painter.end();
    writePNG(picture, name, temporaryRoot);
    return target(name, temporaryRoot);
}

std::optional<std::filesystem::path> qrFolder(const std::string& name,
                                              const std::optional<std::string>& temporaryRoot) {
    auto folder = GalleryTempFolder::ensure(temporaryRoot);
    if (!folder.ok()) return std::nullopt;
    const std::filesystem::path codes = folder.value() / "qr";
    if (!ensureOwnPrivateFolder(codes).ok()) return std::nullopt;
    return codes / name;
}

const CurrencyRates::Rates& sampleRates() {
    static const CurrencyRates::Rates rates{"2026-09-25",
                                            {{"EUR", 1},
                                             {"USD", 1.1712},
                                             {"JPY", 173.21},
                                             {"GBP", 0.8712},
                                             {"CNY", 8.3518},
                                             {"INR", 103.42},
                                             {"CAD", 1.6284},
                                             {"AUD", 1.7763},
                                             {"CHF", 0.9345}}};
    return rates;
}

}  // namespace nimbril::GalleryImages
