#include "tests/app/frame_look.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace nimbril::testing {
namespace frame_reading {

// A pixel of the desktop itself, allowing for the capture's rounding.
bool isDesktop(QRgb p, QRgb desktop) {
    return std::abs(qRed(p) - qRed(desktop)) <= 10 && std::abs(qGreen(p) - qGreen(desktop)) <= 10 &&
           std::abs(qBlue(p) - qBlue(desktop)) <= 10;
}

double brightness(QRgb p) { return 0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p); }

// Each row's first and last pixel that is not the desktop (-1 where none); how many rows from
// the top have any.
int spans(const QImage& frame, QRgb desktop, std::vector<int>& first, std::vector<int>& last) {
    const int w = frame.width(), h = frame.height();
    first.assign(std::size_t(h), -1);
    last.assign(std::size_t(h), -1);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
        for (int x = 0; x < w; ++x)
            if (!isDesktop(row[x], desktop)) {
                if (first[std::size_t(y)] < 0) first[std::size_t(y)] = x;
                last[std::size_t(y)] = x;
            }
    }
    int rows = 0;
    while (rows < h && first[std::size_t(rows)] >= 0) ++rows;
    return rows;
}

// Every pixel inside the shape, clear of its edge, from `bandTop` down, with its brightness and
// the steps to its right and lower neighbours.
template <typename Visit>
void forEachInside(const QImage& frame, const std::vector<int>& first, const std::vector<int>& last, int rows,
                   int bandTop, Visit visit) {
    const auto inside = [&](int x, int y) {
        const auto row = std::size_t(y);
        return y >= bandTop && y < rows - 3 && first[row] >= 0 && x >= first[row] + 4 && x <= last[row] - 4;
    };
    const auto px = [&](int x, int y) { return reinterpret_cast<const QRgb*>(frame.constScanLine(y))[x]; };
    for (int y = std::max(0, bandTop); y + 1 < rows; ++y)
        for (int x = 0; x + 1 < frame.width(); ++x) {
            if (!inside(x, y) || !inside(x + 1, y) || !inside(x, y + 1)) continue;
            const double v = brightness(px(x, y));
            visit(x, y, v, brightness(px(x + 1, y)) - v, brightness(px(x, y + 1)) - v);
        }
}

std::string at(const char* what, int y) { return std::string(what) + " at row " + std::to_string(y); }

}  // namespace frame_reading

using namespace frame_reading;

FrameLook lookAt(const QImage& image, QRgb desktop, int bandTop) {
    const QImage frame = image.convertToFormat(QImage::Format_RGB32);
    const int h = frame.height();
    FrameLook look;
    const auto px = [&](int x, int y) { return reinterpret_cast<const QRgb*>(frame.constScanLine(y))[x]; };
    std::vector<int> first, last;
    const int rows = spans(frame, desktop, first, last);
    look.shapeHeight = rows;
    if (rows == 0) look.fault = "no notch at all";
    for (int y = rows; y < h && look.fault.empty(); ++y)
        if (first[y] >= 0) look.fault = at("something drawn below the shape's bottom", y);
    for (int y = 0; y < rows && look.fault.empty(); ++y) {
        for (int x = first[y]; x <= last[y]; ++x) {
            const QRgb p = px(x, y);
            if (isDesktop(p, desktop)) {
                look.fault = at("the desktop showing inside the shape's span", y);
                break;
            }
        }
        if (y > 0) {
            const int width = last[y] - first[y], above = last[y - 1] - first[y - 1];
            const int middle = first[y] + last[y], middleAbove = first[y - 1] + last[y - 1];
            // Narrowing only, and between its corners hardly at all; centred throughout.
            if (width > above + 2)
                look.fault = at("the shape wider below than above", y);
            else if (y > 16 && y < rows - 24 && above - width > 2)
                look.fault = at("a step in the shape's side", y);
            else if (std::abs(middle - middleAbove) > 4)
                look.fault = at("the shape's rows off each other's middle", y);
        }
    }

    // Inside the shape, clear of its edge.
    double mass = 0, squares = 0, steps = 0;
    const int side = FrameLook::kPartSide;
    const int across = (frame.width() + side - 1) / side, down = (h + side - 1) / side;
    std::vector<double> partSquares(std::size_t(across) * std::size_t(down), 0), partSteps(partSquares.size(), 0);
    forEachInside(frame, first, last, rows, bandTop, [&](int x, int y, double v, double dx, double dy) {
        mass += v;
        squares += v * v;
        steps += dx * dx + dy * dy;
        const std::size_t part = std::size_t(y / side) * std::size_t(across) + std::size_t(x / side);
        partSquares[part] += v * v;
        partSteps[part] += dx * dx + dy * dy;
    });
    look.content = mass;
    look.sharpness = squares > 0 ? steps / squares : 0;
    look.partEnergy = partSquares;
    look.partSharpness.assign(partSquares.size(), 0);
    for (std::size_t i = 0; i < partSquares.size(); ++i)
        if (partSquares[i] > 0) look.partSharpness[i] = partSteps[i] / partSquares[i];
    return look;
}

double strokeEcho(const QImage& image, QRgb desktop, int bandTop) {
    const QImage frame = image.convertToFormat(QImage::Format_RGB32);
    const int w = frame.width(), h = frame.height();
    std::vector<int> first, last;
    const int rows = spans(frame, desktop, first, last);
    std::vector<double> gx(std::size_t(w) * std::size_t(h), 0), gy(gx.size(), 0);
    std::vector<char> in(gx.size(), 0);
    forEachInside(frame, first, last, rows, bandTop, [&](int x, int y, double, double dx, double dy) {
        const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
        gx[i] = dx;
        gy[i] = dy;
        in[i] = 1;
    });
    const auto echoOf = [&](const std::vector<double>& g, int ox, int oy) {
        double same = 0, self = 0;
        for (int y = 0; y + oy < h; ++y)
            for (int x = 0; x + ox < w; ++x) {
                const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
                const std::size_t j = std::size_t(y + oy) * std::size_t(w) + std::size_t(x + ox);
                if (!in[i] || !in[j]) continue;
                same += g[i] * g[j];
                self += g[i] * g[i];
            }
        return self > 0 ? same / self : 0;
    };
    double echo = 0;
    for (int by : {2, 3}) echo = std::max({echo, echoOf(gx, by, 0), echoOf(gy, 0, by)});
    return echo;
}

double pageShown(const QImage& frame, const QImage& page, const QImage& other, QRgb desktop, int top, int bottom) {
    const int w = std::min({frame.width(), page.width(), other.width()});
    const int h = std::min({frame.height(), page.height(), other.height(), bottom});
    int own = 0, shown = 0;
    for (int y = std::max(0, top); y < h; ++y) {
        const auto* f = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
        const auto* p = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        const auto* o = reinterpret_cast<const QRgb*>(other.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (isDesktop(p[x], desktop) || isDesktop(o[x], desktop)) continue;
            const double lit = brightness(p[x]), dark = brightness(o[x]);
            if (lit < 90 || dark > 30) continue;
            ++own;
            if (!isDesktop(f[x], desktop) && brightness(f[x]) - dark >= (lit - dark) / 3) ++shown;
        }
    }
    return own > 0 ? double(shown) / own : 0;
}

int pixelsChanged(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height();
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    int changed = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            if (std::abs(qRed(p[col]) - qRed(q[col])) > 6 || std::abs(qGreen(p[col]) - qGreen(q[col])) > 6 ||
                std::abs(qBlue(p[col]) - qBlue(q[col])) > 6)
                ++changed;
    }
    return changed;
}

}  // namespace nimbril::testing
