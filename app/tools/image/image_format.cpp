#include "app/tools/image/image_format.h"

#include "app/base/enum_names.h"
#include "app/base/ascii.h"
#include "app/tools/uniform_types.h"

namespace nimbril::ImageFormats {

// In the cases' order.
constexpr std::array<std::string_view, 5> kImageFormatNames{"jpeg", "png", "heic", "tiff", "avif"};

std::string rawValue(ImageFormat format) { return std::string(enumName(kImageFormatNames, format)); }

std::string displayName(ImageFormat format) { return asciiUppercased(rawValue(format)); }

std::string type(ImageFormat format) { return "public." + rawValue(format); }

std::string extension(ImageFormat format) { return format == ImageFormat::jpeg ? "jpg" : rawValue(format); }

bool isLossy(ImageFormat format) {
    return format == ImageFormat::jpeg || format == ImageFormat::heic || format == ImageFormat::avif;
}

std::optional<ImageFormat> fromRawValue(std::string_view raw) {
    for (ImageFormat format : kAll)
        if (rawValue(format) == raw) return format;
    return std::nullopt;
}

std::optional<ImageFormat> fromType(std::string_view identifier) {
    for (ImageFormat format : kAll)
        if (UniformTypes::conforms(identifier, type(format))) return format;
    return std::nullopt;
}

}  // namespace nimbril::ImageFormats
