#include "app/platform/images/lazy_image_codec.h"

#include "app/platform/log.h"
#include "app/platform/modules/module_host.h"
#include "app/platform/modules/module_program.h"

namespace nimbril {
namespace {

using MakeImageCodec = ImageCodec* (*)(const ModuleHost*, const char*);

SystemError unavailable() { return SystemError::described("The image library isn’t available."); }

}  // namespace

LazyImageCodec::LazyImageCodec(std::filesystem::path modules, std::optional<std::filesystem::path> abilitiesFile,
                               std::vector<std::string> written)
    : m_modules(modules),
      m_abilitiesFile(abilitiesFile),
      m_written(std::move(written)),
      m_codec(std::move(modules), "nimbril-images", "nimbril_make_image_codec",
              [file = std::move(abilitiesFile)](void* factory) {
                  const std::string path = file ? file->string() : std::string();
                  return std::unique_ptr<ImageCodec>(
                      reinterpret_cast<MakeImageCodec>(factory)(&programModuleHost(), file ? path.c_str() : nullptr));
              }) {
    if (!m_abilitiesFile) return;
    m_fingerprint = CodecAbilitiesFile::vipsFingerprint(NIMBRIL_VIPS_LIBDIR);
    m_saved = CodecAbilitiesFile::load(*m_abilitiesFile, m_fingerprint);
    if (m_saved) return;
    // On a first start, or after the library changed: asked in a process of its own while the
    // program goes on starting.
    std::vector<std::string> arguments{m_abilitiesFile->string()};
    arguments.insert(arguments.end(), m_written.begin(), m_written.end());
    auto started = ModuleProgram::start(m_modules / "nimbril-image-abilities", arguments);
    if (started.ok())
        m_asking.emplace(std::move(started).value());
    else
        m_askError = started.error();
}

const std::optional<CodecAbilities>& LazyImageCodec::saved() const {
    std::call_once(m_savedOnce, [this] {
        if (!m_asking) {
            if (!m_askError.empty())
                logWarning("app.nimbril.mac.platform", "The image formats were not listed apart: " + m_askError);
            return;
        }
        // Within the time the library itself would take to start and answer.
        const auto asked = m_asking->wait(std::chrono::seconds(20));
        m_asking.reset();
        if (!asked.ok()) {
            logWarning("app.nimbril.mac.platform", "The image formats were not listed apart: " + asked.error());
            return;
        }
        m_saved = CodecAbilitiesFile::load(*m_abilitiesFile, m_fingerprint);
        m_everySaver = m_saved.has_value() && m_written.empty();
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
