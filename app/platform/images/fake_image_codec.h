#pragma once

#include <atomic>
#include <mutex>
#include <set>

#include "app/platform/images/image_codec.h"

namespace nimbril {

// An image codec over small text files that describe an image ("fakeimage" and key=value lines),
// so that every decision above it is tested without a real codec. Encoding writes the same form,
// with the encoding's choices, padded to a size the test decides.
class FakeImageCodec final : public ImageCodec {
public:
    // The text of an image file with this header, padded with `padding` bytes.
    static std::string file(const ImageHeader& header, std::size_t padding = 0);
    // The header and the encoding lines of a file written by encode(); none for other files.
    struct Written {
        ImageHeader header;
        std::optional<double> quality;
        bool lzw = false;
        bool flattened = false;
        bool keptMetadata = false;
        bool copied = false;
    };
    static std::optional<Written> read(const std::filesystem::path& file);

    std::vector<std::string> readable = {"jpg", "jpeg", "png", "gif", "tif", "tiff", "heic", "avif", "webp", "bmp"};
    std::set<std::string> writable = {"jpg", "png", "heic", "tif", "tiff", "avif", "gif", "webp"};
    // The bytes an encoding comes to, from its pixel count and quality; by default a byte a pixel
    // times the quality.
    std::function<std::size_t(const ImageEncoding&, std::int64_t pixels)> encodedSize;
    std::atomic<bool> failDecoding = false;
    std::atomic<bool> failEncoding = false;
    // Every file's picture turns out damaged as it is read: encoding what was decoded from a file,
    // or copying one, fails with damagedPicture().
    std::atomic<bool> damaged = false;
    // Called while encoding, as a long encoding would be.
    std::function<void()> whileEncoding;

    // The longest sides asked for, in order.
    std::vector<std::int64_t> decodedSides() const;
    int encodings() const { return m_encodings; }

    std::vector<std::string> readableSuffixes() const override { return readable; }
    bool canWrite(std::string_view suffix) const override { return writable.count(std::string(suffix)) > 0; }
    std::optional<ImageHeader> header(const std::filesystem::path& file) const override;
    std::shared_ptr<const DecodedImage> decodeUpright(const std::filesystem::path& file,
                                                      std::int64_t longestSide) const override;
    std::shared_ptr<const DecodedImage> fromPixels(std::int64_t width, std::int64_t height,
                                                   std::string_view rgb) const override;
    std::shared_ptr<const DecodedImage> fromPicture(const DrawnPicture& picture) const override;
    std::shared_ptr<const DecodedImage> flattened(const std::shared_ptr<const DecodedImage>& image) const override;
    Result<std::string, SystemError> encode(const DecodedImage& image, const ImageEncoding& encoding,
                                            const std::function<bool()>& stop) const override;
    Result<std::string, SystemError> copyWithoutMetadata(const std::filesystem::path& file,
                                                         std::int64_t orientation) const override;

private:
    mutable std::mutex m_mutex;
    mutable std::vector<std::int64_t> m_sides;
    mutable std::atomic<int> m_encodings = 0;
};

}  // namespace nimbril
