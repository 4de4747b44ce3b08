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

    // One pixel a module, enlarged by whole pixels as the encoder reads it: every module stays a
    // sharp square, and no picture-sized buffer is filled first.
    const int modules = matrix.size + 2 * kQuietZone;
    std::vector<unsigned char> grey(std::size_t(modules) * std::size_t(modules), 255);
    for (int row = 0; row < matrix.size; ++row)
        for (int column = 0; column < matrix.size; ++column)
            if (matrix.dark(row, column))
                grey[std::size_t(row + kQuietZone) * std::size_t(modules) + std::size_t(column + kQuietZone)] = 0;

    const std::unique_ptr<VipsImage, decltype(&g_object_unref)> symbol(
        vips_image_new_from_memory(grey.data(), grey.size(), modules, modules, 1, VIPS_FORMAT_UCHAR), &g_object_unref);
    VipsImage* zoomed = nullptr;
    if (!symbol || vips_zoom(symbol.get(), &zoomed, scale, scale, nullptr) != 0) {
        vips_error_clear();
        return std::nullopt;
    }
    const std::unique_ptr<VipsImage, decltype(&g_object_unref)> image(zoomed, &g_object_unref);
    void* bytes = nullptr;
    size_t length = 0;
    if (vips_pngsave_buffer(image.get(), &bytes, &length, "strip", TRUE, "bitdepth", 1, nullptr) != 0) {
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
