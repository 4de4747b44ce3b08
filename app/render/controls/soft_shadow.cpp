#include "app/render/controls/soft_shadow.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>
#include <vector>

namespace nimbril {

namespace {

// Blurs one line of coverage into `out` with the kernel centred on each sample.
void blurLine(const float* in, float* out, int count, int stride, const std::vector<float>& kernel) {
    const int half = int(kernel.size() / 2);
    for (int i = 0; i < count; ++i) {
        float sum = 0;
        const int from = std::max(0, i - half);
        const int to = std::min(count - 1, i + half);
        for (int j = from; j <= to; ++j) sum += in[j * stride] * kernel[std::size_t(j - i + half)];
        out[i * stride] = sum;
    }
}

std::vector<float> gaussian(double sigma) {
    const int half = std::max(1, int(std::ceil(sigma * 3)));
    std::vector<float> kernel(std::size_t(2 * half + 1));
    double total = 0;
    for (int i = -half; i <= half; ++i) {
        const double weight = std::exp(-(i * i) / (2 * sigma * sigma));
        kernel[std::size_t(i + half)] = float(weight);
        total += weight;
    }
    for (float& weight : kernel) weight = float(weight / total);
    return kernel;
}

}  // namespace

SoftShadow::SoftShadow(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    connect(this, &SoftShadow::changed, this, [this] { update(); });
}

double SoftShadow::reach() const { return std::ceil(std::max(0.0, m_blurRadius) * 1.5); }

void SoftShadow::paint(QPainter* painter) {
    const double scale = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const int width = int(std::ceil(this->width() * scale));
    const int height = int(std::ceil(this->height() * scale));
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return;
    const Key key{width, height, scale, m_blurRadius, m_cornerRadius, m_color.rgba()};
    if (m_picture.isNull() || key != m_key || m_drawnText != m_text || m_drawnFont != m_font) {
        m_picture = render(width, height, scale);
        m_key = key;
        m_drawnText = m_text;
        m_drawnFont = m_font;
        ++m_drawnCount;
        emit drawn();
    }
    painter->drawImage(QRectF(0, 0, this->width(), this->height()), m_picture);
}

QImage SoftShadow::render(int width, int height, double scale) const {
    // The shape's coverage, antialiased, then blurred across and down.
    QImage shape(width, height, QImage::Format_Alpha8);
    shape.fill(0);
    const double inset = reach() * scale;
    const QRectF box = QRectF(0, 0, width, height).adjusted(inset, inset, -inset, -inset);
    if (box.width() > 0 && box.height() > 0 && !m_text.isEmpty()) {
        QPainter fill(&shape);
        fill.setRenderHint(QPainter::TextAntialiasing);
        fill.setPen(Qt::black);
        QFont font = m_font;
        if (font.pixelSize() > 0)
            font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * scale))));
        else
            font.setPointSizeF(font.pointSizeF() * scale);
        fill.setFont(font);
        fill.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_text);
    } else if (box.width() > 0 && box.height() > 0) {
        QPainter fill(&shape);
        fill.setRenderHint(QPainter::Antialiasing);
        fill.setPen(Qt::NoPen);
        fill.setBrush(Qt::black);
        const double corner = std::clamp(m_cornerRadius * scale, 0.0, std::min(box.width(), box.height()) / 2);
        fill.drawRoundedRect(box, corner, corner);
    }
    std::vector<float> coverage(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const uchar* line = shape.constScanLine(y);
        for (int x = 0; x < width; ++x) coverage[std::size_t(y) * width + x] = line[x] / 255.0f;
    }
    const double sigma = std::max(0.0, m_blurRadius) / 2 * scale;
    if (sigma > 0) {
        const std::vector<float> kernel = gaussian(sigma);
        std::vector<float> across(coverage.size());
        for (int y = 0; y < height; ++y)
            blurLine(&coverage[std::size_t(y) * width], &across[std::size_t(y) * width], width, 1, kernel);
        for (int x = 0; x < width; ++x) blurLine(&across[std::size_t(x)], &coverage[std::size_t(x)], height, width, kernel);
    }
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    const double red = m_color.redF(), green = m_color.greenF(), blue = m_color.blueF(), alpha = m_color.alphaF();
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const double a = std::clamp(double(coverage[std::size_t(y) * width + x]), 0.0, 1.0) * alpha;
            line[x] = qRgba(int(std::lround(red * a * 255)), int(std::lround(green * a * 255)),
                            int(std::lround(blue * a * 255)), int(std::lround(a * 255)));
        }
    }
    picture.setDevicePixelRatio(scale);
    return picture;
}

void SoftShadow::set(double& field, double value) {
    if (!std::isfinite(value) || field == value) return;
    field = value;
    emit changed();
}

void SoftShadow::setColor(const QColor& color) {
    if (m_color == color) return;
    m_color = color;
    emit changed();
}

void SoftShadow::setText(const QString& text) {
    if (m_text == text) return;
    m_text = text;
    emit changed();
}

void SoftShadow::setFont(const QFont& font) {
    if (m_font == font) return;
    m_font = font;
    emit changed();
}

void SoftShadow::setBlurRadius(double radius) { set(m_blurRadius, std::clamp(radius, 0.0, 200.0)); }
void SoftShadow::setCornerRadius(double radius) { set(m_cornerRadius, std::max(0.0, radius)); }

}  // namespace nimbril
