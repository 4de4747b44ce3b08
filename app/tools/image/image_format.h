#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace nimbril {

// The still-image formats the image tool writes, in their fixed order.
enum class ImageFormat { jpeg, png, heic, tiff, avif };

namespace ImageFormats {

inline constexpr std::array<ImageFormat, 5> kAll = {ImageFormat::jpeg, ImageFormat::png, ImageFormat::heic,
                                                    ImageFormat::tiff, ImageFormat::avif};

// "jpeg", "png", "heic", "tiff", "avif".
std::string rawValue(ImageFormat format);
// The raw value in upper case: "JPEG".
std::string displayName(ImageFormat format);
// The uniform type: public.jpeg, public.png, public.heic, public.tiff, public.avif.
std::string type(ImageFormat format);
// The extension of a converted output: "jpg", "png", "heic", "tiff", "avif".
std::string extension(ImageFormat format);
bool isLossy(ImageFormat format);

// The format of exactly this raw value.
std::optional<ImageFormat> fromRawValue(std::string_view raw);
// The first format whose type the given type conforms to (a GIF gives none).
std::optional<ImageFormat> fromType(std::string_view type);

}  // namespace ImageFormats
}  // namespace nimbril
