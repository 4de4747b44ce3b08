#include "app/gallery/sample_art.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <algorithm>

#include "app/tools/kit/random_source.h"

namespace nimbril::SampleArt {
namespace {

QColor rgb(double red, double green, double blue, double opacity = 1) {
    return QColor::fromRgbF(float(red), float(green), float(blue), float(opacity));
}
QColor grey(double level) { return rgb(level, level, level); }

// A painter over the picture whose y grows upward from the bottom edge.
void flip(QPainter& painter, double height) {
    painter.translate(0, height);
    painter.scale(1, -1);
}

QImage blank(int width, int height, const QColorSpace& space) {
    QImage picture(width, height, QImage::Format_RGBX8888);
    picture.setColorSpace(space);
    picture.fill(Qt::black);
    return picture;
}

}  // namespace

std::uint8_t Grain::byteBelow(unsigned n) {
    if (n == 0 || n > 256) return 0;
    const unsigned threshold = (256 - n) % n;
    for (;;) {
        const unsigned product = unsigned(next() & 0xFF) * n;
        if ((product & 0xFF) >= threshold) return static_cast<std::uint8_t>(product >> 8);
    }
}

std::uint64_t Grain::below(std::uint64_t n) {
    if (n == 0) return 0;
    __extension__ using Product = unsigned __int128;
    const std::uint64_t threshold = rejectionThreshold(n);
    for (;;) {
        const Product product = static_cast<Product>(next()) * n;
        if (static_cast<std::uint64_t>(product) >= threshold) return static_cast<std::uint64_t>(product >> 64);
    }
}

void addGrain(QImage& picture, std::uint64_t seed, unsigned n) {
    if (picture.depth() != 32) return;
    Grain grain(seed);
    uchar* bytes = picture.bits();
    const qsizetype size = picture.sizeInBytes();
    for (qsizetype i = 0; i < size; ++i)
        if (i % 4 != 3) bytes[i] = static_cast<uchar>((bytes[i] + grain.byteBelow(n)) % 256);
}

QImage sunset(int width, int height) {
    QImage picture = blank(width, height, QColorSpace(QColorSpace::DisplayP3));
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        flip(painter, height);
        QLinearGradient sky(0, 0, 0, height);
        sky.setColorAt(0, rgb(0.98, 0.74, 0.52));
        sky.setColorAt(0.35, rgb(0.93, 0.42, 0.36));
        sky.setColorAt(0.7, rgb(0.36, 0.22, 0.48));
        sky.setColorAt(1.0, rgb(0.09, 0.12, 0.30));
        painter.fillRect(QRectF(0, 0, width, height), sky);
        painter.setPen(Qt::NoPen);
        painter.setBrush(rgb(1.0, 0.9, 0.66));
        painter.drawEllipse(QRectF(0.58 * width, 0.3 * height, 0.2 * height, 0.2 * height));
        const auto hill = [&](double h, const QColor& colour) {
            QPainterPath path;
            path.setFillRule(Qt::WindingFill);
            path.moveTo(0, 0);
            path.lineTo(0, h);
            path.cubicTo(0.3 * width, 1.5 * h, 0.6 * width, 0.4 * h, width, 0.8 * h);
            path.lineTo(width, 0);
            path.closeSubpath();
            painter.fillPath(path, colour);
        };
        hill(0.36 * height, rgb(0.26, 0.208, 0.338));
        hill(0.24 * height, rgb(0.16, 0.128, 0.208));
    }
    addGrain(picture, 11, 11);
    return picture;
}

QImage screenshot(int width, int height) {
    QImage picture = blank(width, height, QColorSpace(QColorSpace::SRgb));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    flip(painter, height);
    painter.fillRect(QRectF(0, 0, width, height), grey(0.97));
    painter.fillRect(QRectF(0, 0, 520, height), grey(0.91));
    painter.fillRect(QRectF(0, height - 110, width, 110), grey(0.94));
    painter.setPen(Qt::NoPen);
    const QColor buttons[] = {rgb(1.0, 0.37, 0.34), rgb(1.0, 0.74, 0.18), rgb(0.16, 0.78, 0.25)};
    for (int i = 0; i < 3; ++i) {
        painter.setBrush(buttons[i]);
        painter.drawEllipse(QRectF(40 + 44 * i, height - 72, 26, 26));
    }
    for (int i = 0; i < 9; ++i) {
        const bool selected = i == 1;
        painter.fillRect(QRectF(60, height - 220 - 70 * i, selected ? 400 : 300 - 14 * i, 30),
                         selected ? rgb(0.2, 0.47, 0.96) : grey(0.78));
    }
    const struct {
        double x, y;
        QColor header;
    } cards[] = {{620, height - 620.0, rgb(0.29, 0.45, 0.96)},
                 {1580, height - 620.0, rgb(0.95, 0.55, 0.3)},
                 {620, height - 1180.0, rgb(0.33, 0.78, 0.6)},
                 {1580, height - 1180.0, rgb(0.62, 0.42, 0.9)}};
    for (const auto& card : cards) {
        painter.fillRect(QRectF(card.x, card.y, 900, 500), Qt::white);
        painter.fillRect(QRectF(card.x, card.y + 300, 900, 200), card.header);
        painter.fillRect(QRectF(card.x + 40, card.y + 200, 500, 34), grey(0.8));
        painter.fillRect(QRectF(card.x + 40, card.y + 140, 360, 26), grey(0.8));
    }
    return picture;
}

QImage receipt(int width, int height) {
    QImage picture = blank(width, height, QColorSpace(QColorSpace::SRgb));
    {
        QPainter painter(&picture);
        flip(painter, height);
        painter.fillRect(QRectF(0, 0, width, height), grey(0.98));
        painter.fillRect(QRectF(360, height - 200, 480, 60), grey(0.2));
        Grain lengths(7);
        for (int i = 0; i < 26; ++i) {
            const double y = height - 320 - 52 * i;
            const double r = double(lengths.below(321));
            painter.fillRect(QRectF(120, y, 300 + r, 18), grey(0.45));
            painter.fillRect(QRectF(920, y, 160, 18), grey(0.45));
        }
    }
    addGrain(picture, 11, 7);
    return picture;
}

QImage logo(int side) {
    QImage picture(side, side, QImage::Format_RGBA8888_Premultiplied);
    picture.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    flip(painter, side);
    const double m = 0.12 * side, s = side - 2 * m;
    QPainterPath square;
    square.addRoundedRect(QRectF(m, m, s, s), 0.24 * s, 0.24 * s);
    painter.setClipPath(square);
    QLinearGradient wash(0, side, side, 0);
    wash.setColorAt(0, rgb(0.45, 0.36, 0.98));
    wash.setColorAt(1, rgb(0.95, 0.42, 0.7));
    painter.fillRect(QRectF(0, 0, side, side), wash);
    painter.setPen(Qt::NoPen);
    painter.setBrush(rgb(1, 1, 1, 0.92));
    painter.drawEllipse(QRectF(m + 0.3 * s, m + 0.3 * s, s - 0.6 * s, s - 0.6 * s));
    return picture;
}

namespace {

constexpr double kPageWidth = 612, kPageHeight = 792;

// A letter-size writer in points over `buffer`, no margins.
void letter(QPdfWriter& writer) {
    writer.setPageSize(QPageSize(QSizeF(kPageWidth, kPageHeight), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(72);
}

void reportPage(QPainter& painter, bool first, const QColor& accent) {
    painter.save();
    flip(painter, kPageHeight);
    painter.fillRect(QRectF(0, 0, kPageWidth, kPageHeight), Qt::white);
    painter.fillRect(QRectF(0, 712, kPageWidth, 80), accent);
    painter.fillRect(QRectF(48, 744, 220, 18), rgb(1, 1, 1, 0.9));
    const int lines = first ? 8 : 20;
    for (int i = 0; i < lines; ++i) painter.fillRect(QRectF(48, 660 - 26 * i, i % 5 == 4 ? 300 : 516, 9), grey(0.72));
    if (first)
        for (int i = 0; i < 6; ++i)
            painter.fillRect(QRectF(72 + 80 * i, 120, 48, 60 + 34 * i), i == 4 ? accent : grey(0.82));
    painter.restore();
}

}  // namespace

std::optional<std::string> pdf(int pages, const QColor& accent) {
    if (pages < 1) return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        letter(writer);
        QPainter painter;
        if (!painter.begin(&writer)) return std::nullopt;
        for (int page = 0; page < pages; ++page) {
            if (page > 0) writer.newPage();
            reportPage(painter, page == 0, accent);
        }
        painter.end();
    }
    if (bytes.isEmpty()) return std::nullopt;
    return bytes.toStdString();
}

std::optional<std::string> scannedPDF() {
    // Letter at 300 pixels an inch, through a JPEG round trip as a scanner would leave it.
    const QImage scan = receipt(2550, 3300);
    QByteArray jpeg;
    QBuffer jpegBuffer(&jpeg);
    jpegBuffer.open(QIODevice::WriteOnly);
    QImageWriter encoder(&jpegBuffer, "jpeg");
    encoder.setQuality(97);
    if (!encoder.write(scan.convertToFormat(QImage::Format_RGB888))) return std::nullopt;
    const QImage decoded = QImage::fromData(jpeg, "jpeg");
    if (decoded.isNull()) return std::nullopt;

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        letter(writer);
        QPainter painter;
        if (!painter.begin(&writer)) return std::nullopt;
        for (int page = 0; page < 2; ++page) {
            if (page > 0) writer.newPage();
            painter.drawImage(QRectF(0, 0, kPageWidth, kPageHeight), decoded);
        }
        painter.end();
    }
    if (bytes.isEmpty()) return std::nullopt;
    return bytes.toStdString();
}

}  // namespace nimbril::SampleArt
