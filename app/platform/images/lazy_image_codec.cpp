#include "app/platform/images/lazy_image_codec.h"

#include "app/platform/log.h"
#include "app/platform/modules/module_host.h"
#include "app/platform/modules/module_program.h"

namespace nimbril {
namespace {

using MakeImageCodec = ImageCodec* (*)(const ModuleHost*, const char*);

SystemError unavailable() { return SystemError::described("The image library isn’t available."); }

}  // namespace

LazyImageCodec::LazyImageCodec(std::filesystem::path modules, std::optional<std::filesystem::path> abilitiesFile)
    : m_modules(modules),
      m_abilitiesFile(abilitiesFile),
      m_codec(std::move(modules), "nimbril-images", "nimbril_make_image_codec",
              [file = std::move(abilitiesFile)](void* factory) {
                  const std::string path = file ? file->string() : std::string();
                  return std::unique_ptr<ImageCodec>(
                      reinterpret_cast<MakeImageCodec>(factory)(&programModuleHost(), file ? path.c_str() : nullptr));
              }) {}

const std::optional<CodecAbilities>& LazyImageCodec::saved() const {
    std::call_once(m_savedOnce, [this] {
        if (!m_abilitiesFile) return;
        const std::string fingerprint = CodecAbilitiesFile::vipsFingerprint(NIMBRIL_VIPS_LIBDIR);
        m_saved = CodecAbilitiesFile::load(*m_abilitiesFile, fingerprint);
        if (m_saved) return;
        // On a first start, or after the library changed; within the time the library itself
        // would take to start and answer.
        const auto asked = runModuleProgram(m_modules / "nimbril-image-abilities", {m_abilitiesFile->string()},
                                            std::chrono::seconds(20));
        if (!asked.ok()) {
            logWarning("app.nimbril.mac.platform", "The image formats were not listed apart: " + asked.error());
            return;
        }
        m_saved = CodecAbilitiesFile::load(*m_abilitiesFile, fingerprint);
        m_everySaver = m_saved.has_value();
    });
    return m_saved;
}

std::vector<std::string> LazyImageCodec::readableSuffixes() const {
    if (const auto& abilities = saved(); abilities && abilities->readableKnown) return abilities->readable;
    if (const ImageCodec* codec = m_codec.get()) return codec->readableSuffixes();
    return {};
}

bool LazyImageCodec::canWrite(std::string_view suffix) const {
    if (const auto& abilities = saved()) {
        if (const auto known = abilities->writable.find(suffix); known != abilities->writable.end())
            return known->second;
        if (m_everySaver) return false;
    }
    const ImageCodec* codec = m_codec.get();
    return codec && codec->canWrite(suffix);
}

std::optional<ImageHeader> LazyImageCodec::header(const std::filesystem::path& file) const {
    if (const ImageCodec* codec = m_codec.get()) return codec->header(file);
    return std::nullopt;
}

std::shared_ptr<const DecodedImage> LazyImageCodec::decodeUpright(const std::filesystem::path& file,
                                                                  std::int64_t longestSide) const {
    if (const ImageCodec* codec = m_codec.get()) return codec->decodeUpright(file, longestSide);
    return nullptr;
}

std::shared_ptr<const DecodedImage> LazyImageCodec::fromPixels(std::int64_t width, std::int64_t height,
                                                               std::string_view rgb) const {
    if (const ImageCodec* codec = m_codec.get()) return codec->fromPixels(width, height, rgb);
    return nullptr;
}

std::shared_ptr<const DecodedImage> LazyImageCodec::fromPicture(const DrawnPicture& picture) const {
    if (const ImageCodec* codec = m_codec.get()) return codec->fromPicture(picture);
    return nullptr;
}

std::shared_ptr<const DecodedImage> LazyImageCodec::flattened(const std::shared_ptr<const DecodedImage>& image) const {
    if (const ImageCodec* codec = m_codec.get()) return codec->flattened(image);
    return nullptr;
}

Result<std::string, SystemError> LazyImageCodec::encode(const DecodedImage& image, const ImageEncoding& encoding,
                                                        const std::function<bool()>& stop) const {
    if (const ImageCodec* codec = m_codec.get()) return codec->encode(image, encoding, stop);
    return unavailable();
}

Result<std::string, SystemError> LazyImageCodec::copyWithoutMetadata(const std::filesystem::path& file,
                                                                     std::int64_t orientation) const {
    if (const ImageCodec* codec = m_codec.get()) return codec->copyWithoutMetadata(file, orientation);
    return unavailable();
}

}  // namespace nimbril
