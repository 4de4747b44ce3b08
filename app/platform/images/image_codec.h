#pragma once

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/result.h"
#include "app/platform/files/system_error.h"

namespace nimbril {

// What an image file says about itself without its pixels being decoded: the first image's
// stored size and orientation, what the content is (as the file-name extension of its kind,
// "jpg", "heic", "avif"; empty when the codec cannot tell), how many images it holds (frames,
// pages or sizes), and the facts of its metadata.
struct ImageHeader {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::optional<std::int64_t> orientation;
    std::string suffix;
    std::int64_t imageCount = 1;
    bool hasAlpha = false;
    std::optional<std::string> profileName;
    std::optional<std::string> make;
    std::optional<std::string> model;
    bool hasLocation = false;
    std::optional<double> dpi;

    friend bool operator==(const ImageHeader&, const ImageHeader&) = default;
};

// Pixels ready to encode, upright; what they are is the codec's own business.
class DecodedImage {
public:
    virtual ~DecodedImage() = default;
    virtual std::int64_t width() const = 0;
    virtual std::int64_t height() const = 0;
    virtual bool hasAlpha() const = 0;
};

// Pixels an application drew: rows of 8-bit samples, 3 a pixel (RGB) or 4 (RGBA, not
// premultiplied), in the colour space of an ICC profile (empty: sRGB), with the camera and the
// place a photo says it was taken at (latitude north and longitude east in degrees; south and west
// negative), which go into the encoded file's EXIF.
struct DrawnPicture {
    std::int64_t width = 0;
    std::int64_t height = 0;
    int channels = 3;
    std::string samples;
    std::string iccProfile;
    std::optional<std::string> make;
    std::optional<std::string> model;
    std::optional<std::pair<double, double>> location;
};

// How a decoded image is written: the kind by its file-name extension, a quality from 0 to 1 for
// lossy kinds (none: the codec's own), LZW for TIFF, and whether the source's metadata goes
// along (its orientation always reads upright; without it, location, camera, XMP and IPTC are
// left out while the colour profile stays).
struct ImageEncoding {
    std::string suffix;
    std::optional<double> quality;
    bool lzw = false;
    bool keepMetadata = true;
};

// The error of a picture whose data stops short or is damaged: the library could not read all of
// its pixels, so nothing made from it is whole.
inline SystemError damagedPicture() {
    SystemError error = SystemError::posix(EBADMSG);
    error.failureReason = "The picture is damaged or incomplete.";
    return error;
}
inline bool isDamagedPicture(const SystemError& error) { return error.code == EBADMSG; }

// The image library the image tools work through: reading headers, decoding upright at the size
// that is needed, flattening, encoding into memory and copying JPEG data without metadata. Safe to
// call from any thread.
class ImageCodec {
public:
    virtual ~ImageCodec() = default;

    // The file-name extensions of every kind it can read, in its own order.
    virtual std::vector<std::string> readableSuffixes() const = 0;
    // Whether it can write the kind of this file-name extension.
    virtual bool canWrite(std::string_view suffix) const = 0;

    // None when the file is not an image it can open.
    virtual std::optional<ImageHeader> header(const std::filesystem::path& file) const = 0;
    // The first image, turned upright and shrunk (never enlarged) so its longer side is at most
    // `longestSide`; decoded at that size where the format allows. None when it cannot be decoded.
    // Its pixels are read as they are encoded: a picture that turns out damaged or cut short then
    // fails to encode with damagedPicture(), never giving a part of it as the whole.
    virtual std::shared_ptr<const DecodedImage> decodeUpright(const std::filesystem::path& file,
                                                              std::int64_t longestSide) const = 0;
    // An image from packed 8-bit RGB rows (3 bytes a pixel, sRGB), such as a rendered page; none
    // when the bytes do not fill width × height.
    virtual std::shared_ptr<const DecodedImage> fromPixels(std::int64_t width, std::int64_t height,
                                                           std::string_view rgb) const = 0;
    // A drawn picture ready to encode; none when the samples do not fill width × height ×
    // channels, the channels are not 3 or 4, or a location is not a place on Earth.
    virtual std::shared_ptr<const DecodedImage> fromPicture(const DrawnPicture& picture) const = 0;
    // The image over opaque white, without transparency.
    virtual std::shared_ptr<const DecodedImage> flattened(const std::shared_ptr<const DecodedImage>& image) const = 0;
    // The encoded file's bytes. `stop` is asked now and then; when it says yes the encoding ends
    // with an error. An encoding nobody stops passes none, and is spared the watching.
    virtual Result<std::string, SystemError> encode(const DecodedImage& image, const ImageEncoding& encoding,
                                                    const std::function<bool()>& stop) const = 0;
    // A JPEG's bytes as they are, without EXIF, IPTC, XMP or comments, except its orientation;
    // damagedPicture() when its picture does not decode whole.
    virtual Result<std::string, SystemError> copyWithoutMetadata(const std::filesystem::path& file,
                                                                 std::int64_t orientation) const = 0;
};

}  // namespace nimbril
