#pragma once

#include <map>
#include <mutex>
#include <optional>

#include "app/platform/images/codec_abilities.h"
#include "app/platform/images/image_codec.h"

namespace nimbril {

// The image codec over libvips: headers and thumbnails (shrunk on load where the format allows,
// turned upright), savers into memory, loaders and savers as vips lists them at run time; colour
// profile names through lcms2; EXIF facts and lossless JPEG metadata removal through exiv2. File
// names go to vips as sources, so brackets in a name are never read as load options. The library
// starts on first use; with an abilities file, what it reads and writes is answered from there
// while the library and its modules are unchanged, so listing the formats does not start it.
class VipsImageCodec final : public ImageCodec {
public:
    explicit VipsImageCodec(std::optional<std::filesystem::path> abilitiesFile = std::nullopt);

    // The installed library's version and format modules, as the abilities file records them.
    static std::string fingerprint();
    // The file-name extensions of every kind a saver is listed for; each may still fail to write.
    static std::vector<std::string> saverSuffixes();

    std::vector<std::string> readableSuffixes() const override;
    bool canWrite(std::string_view suffix) const override;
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
    // Loads the abilities file once; the caller holds the mutex.
    void loadAbilities() const;
    void saveAbilities() const;

    std::optional<std::filesystem::path> m_abilitiesFile;
    mutable std::mutex m_mutex;
    mutable bool m_loaded = false;
    // Whether a tiny encode worked, by suffix (a saver can be listed while its encoder is
    // missing), and the readable suffixes once listed.
    mutable CodecAbilities m_abilities;
};

}  // namespace nimbril
