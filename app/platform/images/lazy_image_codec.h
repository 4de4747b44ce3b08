#pragma once

#include "app/platform/images/codec_abilities.h"
#include "app/platform/images/image_codec.h"
#include "app/platform/modules/module_port.h"
#include "app/platform/modules/module_program.h"

namespace nimbril {

// The image codec of the running program: the libvips codec in its module, loaded on the first
// call, so the program maps none of the image libraries until an image is worked on. Without the
// module every image reads as unopenable and every write fails with the reason. What the library
// reads and writes is answered from the abilities file while it holds the answer for the
// installed library, without loading the module (the image tool asks as it is made); when it has
// none yet, nimbril-image-abilities beside the module fills it in a process of its own, for the
// kinds `written` names (none: every kind the library lists a saver for).
class LazyImageCodec final : public ImageCodec {
public:
    LazyImageCodec(std::filesystem::path modules, std::optional<std::filesystem::path> abilitiesFile,
                   std::vector<std::string> written = {});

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
    // The saved abilities, read as it is made or once the helper has answered; none when the file
    // has no answers for the installed library.
    const std::optional<CodecAbilities>& saved() const;

    std::filesystem::path m_modules;
    std::optional<std::filesystem::path> m_abilitiesFile;
    std::vector<std::string> m_written;
    std::string m_fingerprint;
    // The helper asked for the abilities, waited for on the first question, or why it could not
    // start.
    mutable std::optional<ModuleProgram> m_asking;
    std::string m_askError;
    mutable std::once_flag m_savedOnce;
    mutable std::optional<CodecAbilities> m_saved;
    // The saved abilities were asked of every saver just now: a kind not among them has none.
    // (With kinds named, one not named is asked of the module.)
    mutable bool m_everySaver = false;
    ModulePort<ImageCodec> m_codec;
};

}  // namespace nimbril
