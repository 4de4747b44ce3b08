#include <vips/vips.h>

#include <memory>

#include "app/tools/qr/qr_code.h"
#include "app/tools/qr/vips_start.h"

namespace nimbril::QRCode {
namespace {

constexpr int kQuietZone = 4;

}  // namespace

std::optional<std::string> png(const QRMatrix& matrix, int scale) {
    if (scale < 1 || matrix.size < 1) return std::nullopt;
    const long long side = (long long)(matrix.size + 2 * kQuietZone) * scale;
    if (side > kLargestPicture) return std::nullopt;
    if (!startVips()) return std::nullopt;

    const std::size_t width = std::size_t(side);
    std::vector<unsigned char> grey(width * width, 255);
    for (int row = 0; row < matrix.size; ++row)
        for (int column = 0; column < matrix.size; ++column) {
            if (!matrix.dark(row, column)) continue;
            const std::size_t top = std::size_t(row + kQuietZone) * std::size_t(scale);
            const std::size_t left = std::size_t(column + kQuietZone) * std::size_t(scale);
            for (std::size_t y = top; y < top + std::size_t(scale); ++y)
                std::fill_n(grey.begin() + std::ptrdiff_t(y * width + left), scale, 0);
        }

    const std::unique_ptr<VipsImage, decltype(&g_object_unref)> image(
        vips_image_new_from_memory(grey.data(), grey.size(), int(side), int(side), 1, VIPS_FORMAT_UCHAR),
        &g_object_unref);
    if (!image) {
        vips_error_clear();
        return std::nullopt;
    }
    void* bytes = nullptr;
    size_t length = 0;
    if (vips_pngsave_buffer(image.get(), &bytes, &length, "strip", TRUE, nullptr) != 0) {
        vips_error_clear();
        return std::nullopt;
    }
    std::string out(static_cast<const char*>(bytes), length);
    g_free(bytes);
    return out;
}

std::string svg(const QRMatrix& matrix) {
    const std::string side = std::to_string(matrix.size + 2 * kQuietZone);
    std::string path;
    for (int row = 0; row < matrix.size; ++row) {
        for (int column = 0; column < matrix.size;) {
            if (!matrix.dark(row, column)) {
                ++column;
                continue;
            }
            int end = column;
            while (end < matrix.size && matrix.dark(row, end)) ++end;
            const std::string length = std::to_string(end - column);
            path += "M" + std::to_string(column + kQuietZone) + " " + std::to_string(row + kQuietZone) + "h" + length +
                    "v1h-" + length + "z";
            column = end;
        }
    }
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + side + " " + side +
           "\" shape-rendering=\"crispEdges\"><rect width=\"" + side + "\" height=\"" + side +
           "\" fill=\"#fff\"/><path d=\"" + path + "\" fill=\"#000\"/></svg>";
}

}  // namespace nimbril::QRCode
