#include "app/platform/images/vips_image_codec.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cmath>
#include <fstream>
#include <iterator>
#include <thread>

#include <exiv2/exiv2.hpp>
#include <lcms2.h>
#include <vips/vips.h>

#include "app/base/ascii.h"
#include "app/platform/images/vips_stop_point.h"
#include "app/platform/images/vips_warnings.h"
#include "app/platform/images/vips_whole_picture.h"

namespace nimbril {
namespace {

void startLibraries() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (VIPS_INIT("nimbril") != 0) vips_error_clear();
        VipsWarnings::catchThem();
        // Files change under the same name (an output written over and over in a session);
        // vips must read them afresh every time.
        vips_cache_set_max(0);
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize();
    });
}

// What vips last said went wrong, taken out of its buffer.
SystemError vipsFailure() {
    std::string text = vips_error_buffer();
    vips_error_clear();
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return SystemError::described(text);
}

struct Unref {
    void operator()(gpointer object) const {
        if (object) g_object_unref(object);
    }
};
using ImagePtr = std::unique_ptr<VipsImage, Unref>;
using SourcePtr = std::unique_ptr<VipsSource, Unref>;

// The reading of a file's picture, from its decoding to the last of its pixels: the loader warns
// as the pixels are computed and again as it closes, and all of it is one reading, logged once.
struct FileReading {
    FileReading(std::filesystem::path path, int decodedSide)
        : file(std::move(path)), side(decodedSide), reading(file.string()) {}
    const std::filesystem::path file;
    // The longest side it was decoded at.
    const int side;
    const VipsWarnings::Reading reading;
};

// A picture as vips computes it, when asked: from a file (with the reading that lasts as long as
// the pixels), or made in memory.
class VipsPixels final : public DecodedImage {
public:
    VipsPixels(VipsImage* image, std::shared_ptr<const FileReading> reading)
        : m_reading(std::move(reading)), m_image(image) {}
    std::int64_t width() const override { return vips_image_get_width(m_image.get()); }
    std::int64_t height() const override { return vips_image_get_height(m_image.get()); }
    bool hasAlpha() const override { return vips_image_hasalpha(m_image.get()) != 0; }
    VipsImage* image() const { return m_image.get(); }
    // None for a picture made in memory.
    const std::shared_ptr<const FileReading>& reading() const { return m_reading; }

private:
    // Declared first so that it ends after the image, whose loader still warns as it closes.
    std::shared_ptr<const FileReading> m_reading;
    ImagePtr m_image;
};

constexpr const char* kPictureInMemory = "a picture made in memory";

// Loaders fail where a picture's data is cut short or cannot be decoded, instead of giving its
// readable part as the whole (a cut PNG's missing rows were the top repeated); a warning that
// leaves the pixels whole (a stray byte before a marker, a text chunk's checksum) does not stop
// them. (A thumbnail of a source hands the loader only its option string, not its own fail_on.)
constexpr const char* kFailOnOption = "fail_on=truncated";
// The side a JPEG is checked at before its bytes are copied.
constexpr int kCheckedSide = 256;

SourcePtr sourceOf(const std::filesystem::path& file) {
    SourcePtr source(vips_source_new_from_file(file.c_str()));
    if (!source) vips_error_clear();
    return source;
}

std::optional<std::string> stringField(VipsImage* image, const char* name) {
    if (vips_image_get_typeof(image, name) == 0) return std::nullopt;
    const char* value = nullptr;
    if (vips_image_get_string(image, name, &value) != 0 || !value) {
        vips_error_clear();
        return std::nullopt;
    }
    return std::string(value);
}

std::optional<int> intField(VipsImage* image, const char* name) {
    if (vips_image_get_typeof(image, name) == 0) return std::nullopt;
    int value = 0;
    if (vips_image_get_int(image, name, &value) != 0) {
        vips_error_clear();
        return std::nullopt;
    }
    return value;
}

std::optional<std::pair<const void*, std::size_t>> blobField(VipsImage* image, const char* name) {
    if (vips_image_get_typeof(image, name) == 0) return std::nullopt;
    const void* data = nullptr;
    std::size_t length = 0;
    if (vips_image_get_blob(image, name, &data, &length) != 0 || !data || length == 0) {
        vips_error_clear();
        return std::nullopt;
    }
    return std::make_pair(data, length);
}

// "jpegload_source" → "jpg"; HEIF by its compression; anything else by the file's own name.
std::string suffixOfContent(VipsImage* image, const std::filesystem::path& file) {
    const std::string loader = stringField(image, "vips-loader").value_or("");
    const std::string kind = loader.substr(0, loader.find("load"));
    if (kind == "jpeg") return "jpg";
    if (kind == "png" || kind == "gif" || kind == "webp" || kind == "svg" || kind == "jxl") return kind;
    if (kind == "tiff") return "tiff";
    if (kind == "jp2k") return "jp2";
    if (kind == "heif")
        return asciiLowercased(stringField(image, "heif-compression").value_or("")) == "av1" ? "avif" : "heic";
    const std::string extension = file.extension().string();
    return extension.empty() ? std::string() : asciiLowercased(extension.substr(1));
}

std::optional<std::string> profileName(VipsImage* image) {
    const auto blob = blobField(image, VIPS_META_ICC_NAME);
    if (!blob) return std::nullopt;
    cmsHPROFILE profile = cmsOpenProfileFromMem(blob->first, static_cast<cmsUInt32Number>(blob->second));
    if (!profile) return std::nullopt;
    std::optional<std::string> name;
    const cmsUInt32Number length = cmsGetProfileInfoASCII(profile, cmsInfoDescription, "en", "US", nullptr, 0);
    if (length > 1) {
        std::string text(length, '\0');
        cmsGetProfileInfoASCII(profile, cmsInfoDescription, "en", "US", text.data(), length);
        text.resize(std::strlen(text.c_str()));
        if (!text.empty()) name = text;
    }
    cmsCloseProfile(profile);
    return name;
}

// The EXIF of the image as vips found it, or as exiv2 reads it from the file (TIFF keeps its
// tags in the file's own directory).
Exiv2::ExifData exifOf(VipsImage* image, const std::filesystem::path& file) {
    Exiv2::ExifData exif;
    try {
        if (const auto blob = blobField(image, VIPS_META_EXIF_NAME)) {
            const auto* bytes = static_cast<const Exiv2::byte*>(blob->first);
            std::size_t length = blob->second;
            if (length >= 6 && std::equal(bytes, bytes + 6, "Exif\0\0")) {
                bytes += 6;
                length -= 6;
            }
            if (length > 8 && length < static_cast<std::size_t>(LONG_MAX))
                Exiv2::ExifParser::decode(exif, bytes, static_cast<uint32_t>(length));
            return exif;
        }
        Exiv2::Image::AutoPtr opened = Exiv2::ImageFactory::open(file.string());
        if (opened.get()) {
            opened->readMetadata();
            exif = opened->exifData();
        }
    } catch (...) {
        exif.clear();
    }
    return exif;
}

std::optional<std::string> exifText(const Exiv2::ExifData& exif, const char* key) {
    const auto found = exif.findKey(Exiv2::ExifKey(key));
    if (found == exif.end()) return std::nullopt;
    std::string text = found->toString();
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

std::optional<double> dotsPerInch(const Exiv2::ExifData& exif, VipsImage* image) {
    const auto x = exif.findKey(Exiv2::ExifKey("Exif.Image.XResolution"));
    if (x != exif.end() && x->count() > 0) {
        const Exiv2::Rational ratio = x->toRational(0);
        if (ratio.second != 0) {
            const auto unit = exif.findKey(Exiv2::ExifKey("Exif.Image.ResolutionUnit"));
            const long perUnit = unit != exif.end() && unit->count() > 0 ? unit->toLong(0) : 2;
            const double value = double(ratio.first) / double(ratio.second);
            return perUnit == 3 ? value * 2.54 : value;
        }
    }
    if (vips_image_get_typeof(image, "resolution-unit") != 0) return vips_image_get_xres(image) * 25.4;
    return std::nullopt;
}

// Opaque, in the units of the image's interpretation.
double maxAlpha(VipsInterpretation interpretation) {
    switch (interpretation) {
        case VIPS_INTERPRETATION_RGB16:
        case VIPS_INTERPRETATION_GREY16:
            return 65535;
        case VIPS_INTERPRETATION_scRGB:
            return 1;
        default:
            return 255;
    }
}

int clampedSide(std::int64_t side) { return static_cast<int>(std::clamp<std::int64_t>(side, 1, VIPS_MAX_COORD)); }

int qualityOf(double quality) {
    if (!(quality >= 0)) quality = 0;
    return static_cast<int>(std::clamp(std::lround(quality * 100), 1L, 100L));
}

// The fields that carry location, camera and other details; vips rebuilds EXIF from the
// "exif-" ones when it saves, so they all go.
void removeDetails(VipsImage* image) {
    gchar** names = vips_image_get_fields(image);
    for (gchar** name = names; name && *name; ++name) {
        const std::string field = *name;
        if (field.rfind("exif-", 0) == 0 || field == VIPS_META_XMP_NAME || field == VIPS_META_IPTC_NAME ||
            field.rfind("png-comment-", 0) == 0 || field == "jpeg-comment" || field == "gif-comment")
            vips_image_remove(image, field.c_str());
    }
    g_strfreev(names);
}

// Asks `stop` every few milliseconds while an encoding runs and stops the computation at `point`
// when it says yes.
class StopWatcher {
public:
    StopWatcher(const VipsStopPoint* point, const std::function<bool()>& stop) {
        if (!point) return;
        m_thread = std::thread([this, point, &stop] {
            std::unique_lock lock(m_mutex);
            while (!m_finished) {
                if (stop()) {
                    m_stopped = true;
                    point->stop();
                    return;
                }
                m_wake.wait_for(lock, std::chrono::milliseconds(10));
            }
        });
    }
    ~StopWatcher() { finish(); }
    // Ends the watching; whether it stopped the encoding.
    bool finish() {
        {
            std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable()) m_thread.join();
        return m_stopped;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_finished = false;
    bool m_stopped = false;
    std::thread m_thread;
};

int save(VipsImage* image, const ImageEncoding& encoding, void** buffer, std::size_t* length) {
    const std::string& suffix = encoding.suffix;
    const int q = encoding.quality ? qualityOf(*encoding.quality) : -1;
    if (suffix == "jpg" || suffix == "jpeg")
        return q > 0 ? vips_jpegsave_buffer(image, buffer, length, "Q", q, nullptr)
                     : vips_jpegsave_buffer(image, buffer, length, nullptr);
    if (suffix == "heic" || suffix == "heif" || suffix == "avif") {
        const auto compression =
            suffix == "avif" ? VIPS_FOREIGN_HEIF_COMPRESSION_AV1 : VIPS_FOREIGN_HEIF_COMPRESSION_HEVC;
        return q > 0 ? vips_heifsave_buffer(image, buffer, length, "Q", q, "compression", compression, nullptr)
                     : vips_heifsave_buffer(image, buffer, length, "compression", compression, nullptr);
    }
    if (suffix == "tif" || suffix == "tiff")
        return encoding.lzw ? vips_tiffsave_buffer(image, buffer, length, "compression",
                                                   VIPS_FOREIGN_TIFF_COMPRESSION_LZW, nullptr)
                            : vips_tiffsave_buffer(image, buffer, length, nullptr);
    if (suffix == "png") return vips_pngsave_buffer(image, buffer, length, nullptr);
    if (suffix == "webp")
        return q > 0 ? vips_webpsave_buffer(image, buffer, length, "Q", q, nullptr)
                     : vips_webpsave_buffer(image, buffer, length, nullptr);
    return vips_image_write_to_buffer(image, ("." + suffix).c_str(), buffer, length, nullptr);
}

Result<std::string, SystemError> encodeImage(VipsImage* image, const ImageEncoding& encoding,
                                             const std::function<bool()>& stop) {
    std::unique_ptr<VipsStopPoint> point;
    if (stop) {
        point = VipsStopPoint::over(image);
        if (!point) return vipsFailure();
    }
    VipsImage* copied = nullptr;
    if (vips_copy(point ? point->image() : image, &copied, nullptr) != 0) return vipsFailure();
    ImagePtr saving(copied);
    if (!encoding.keepMetadata) removeDetails(saving.get());
    vips_image_set_int(saving.get(), VIPS_META_ORIENTATION, 1);
    if (stop && stop()) return SystemError::posix(ECANCELED);
    void* buffer = nullptr;
    std::size_t length = 0;
    StopWatcher watcher(point.get(), stop);
    const int failed = save(saving.get(), encoding, &buffer, &length);
    const bool stopped = watcher.finish();
    if (stopped || failed != 0 || !buffer) {
        g_free(buffer);
        if (stopped) {
            vips_error_clear();
            return SystemError::posix(ECANCELED);
        }
        return vipsFailure();
    }
    std::string bytes(static_cast<const char*>(buffer), length);
    g_free(buffer);
    return bytes;
}

// Degrees as the three rationals EXIF keeps: whole degrees, whole minutes, seconds in hundredths.
std::string sexagesimal(double degrees) {
    const long hundredths = std::lround(std::fabs(degrees) * 360000.0);
    const long whole = hundredths / 360000;
    const long minutes = (hundredths % 360000) / 6000;
    const long seconds = hundredths % 6000;
    return std::to_string(whole) + "/1 " + std::to_string(minutes) + "/1 " + std::to_string(seconds) + "/100";
}

// The EXIF block of a drawn picture's camera and place, with vips's "Exif" header in front;
// empty when there is nothing to say.
std::string exifBlock(const DrawnPicture& picture) {
    if (!picture.make && !picture.model && !picture.location) return {};
    Exiv2::ExifData exif;
    if (picture.make) exif["Exif.Image.Make"] = *picture.make;
    if (picture.model) exif["Exif.Image.Model"] = *picture.model;
    if (picture.location) {
        const auto [latitude, longitude] = *picture.location;
        exif["Exif.GPSInfo.GPSVersionID"] = "2 3 0 0";
        exif["Exif.GPSInfo.GPSLatitudeRef"] = latitude < 0 ? "S" : "N";
        exif["Exif.GPSInfo.GPSLatitude"] = sexagesimal(latitude);
        exif["Exif.GPSInfo.GPSLongitudeRef"] = longitude < 0 ? "W" : "E";
        exif["Exif.GPSInfo.GPSLongitude"] = sexagesimal(longitude);
    }
    Exiv2::Blob blob;
    Exiv2::ExifParser::encode(blob, Exiv2::littleEndian, exif);
    std::string block("Exif\0\0", 6);
    block.append(reinterpret_cast<const char*>(blob.data()), blob.size());
    return block;
}

}  // namespace

VipsImageCodec::VipsImageCodec(std::optional<std::filesystem::path> abilitiesFile)
    : m_abilitiesFile(std::move(abilitiesFile)) {}

std::string VipsImageCodec::fingerprint() { return CodecAbilitiesFile::vipsFingerprint(NIMBRIL_VIPS_LIBDIR); }

std::vector<std::string> VipsImageCodec::saverSuffixes() {
    startLibraries();
    std::vector<std::string> suffixes;
    vips_foreign_map(
        "VipsForeignSave",
        [](void* klass, void* list, void*) -> void* {
            const auto* saver = static_cast<VipsForeignClass*>(klass);
            auto& found = *static_cast<std::vector<std::string>*>(list);
            for (const char* const* suffix = saver->suffs; suffix && *suffix; ++suffix) {
                std::string text = asciiLowercased(*suffix);
                if (!text.empty() && text.front() == '.') text.erase(0, 1);
                if (!text.empty() && std::find(found.begin(), found.end(), text) == found.end()) found.push_back(text);
            }
            return nullptr;
        },
        &suffixes, nullptr);
    return suffixes;
}

void VipsImageCodec::loadAbilities() const {
    if (m_loaded) return;
    m_loaded = true;
    if (!m_abilitiesFile) return;
    if (auto saved = CodecAbilitiesFile::load(*m_abilitiesFile, fingerprint())) m_abilities = std::move(*saved);
}

void VipsImageCodec::saveAbilities() const {
    if (m_abilitiesFile) CodecAbilitiesFile::save(*m_abilitiesFile, fingerprint(), m_abilities);
}

std::vector<std::string> VipsImageCodec::readableSuffixes() const {
    std::lock_guard lock(m_mutex);
    loadAbilities();
    if (m_abilities.readableKnown) return m_abilities.readable;
    startLibraries();
    std::vector<std::string> suffixes;
    vips_foreign_map(
        "VipsForeignLoad",
        [](void* klass, void* list, void*) -> void* {
            const auto* loader = static_cast<VipsForeignClass*>(klass);
            auto& found = *static_cast<std::vector<std::string>*>(list);
            for (const char* const* suffix = loader->suffs; suffix && *suffix; ++suffix) {
                std::string text = asciiLowercased(*suffix);
                if (!text.empty() && text.front() == '.') text.erase(0, 1);
                if (!text.empty() && std::find(found.begin(), found.end(), text) == found.end()) found.push_back(text);
            }
            return nullptr;
        },
        &suffixes, nullptr);
    m_abilities.readable = suffixes;
    m_abilities.readableKnown = true;
    saveAbilities();
    return suffixes;
}

bool VipsImageCodec::canWrite(std::string_view suffix) const {
    std::lock_guard lock(m_mutex);
    loadAbilities();
    if (const auto known = m_abilities.writable.find(suffix); known != m_abilities.writable.end()) return known->second;
    startLibraries();
    bool works = false;
    // The file savers' list names AVIF; the memory savers' list does not, though heifsave writes it.
    if (const char* saver = vips_foreign_find_save(("image." + std::string(suffix)).c_str()); saver) {
        VipsImage* black = nullptr;
        if (vips_black(&black, 8, 8, "bands", 3, nullptr) == 0) {
            ImagePtr owned(black);
            VipsImage* bytes = nullptr;
            if (vips_cast(owned.get(), &bytes, VIPS_FORMAT_UCHAR, nullptr) == 0) {
                ImagePtr made(bytes);
                works = encodeImage(made.get(), {std::string(suffix), std::nullopt, false, false}, {}).ok();
            }
        }
    }
    vips_error_clear();
    m_abilities.writable.emplace(std::string(suffix), works);
    saveAbilities();
    return works;
}

std::optional<ImageHeader> VipsImageCodec::header(const std::filesystem::path& file) const {
    startLibraries();
    const VipsWarnings::Reading reading(file.string());
    SourcePtr source = sourceOf(file);
    if (!source) return std::nullopt;
    ImagePtr image(vips_image_new_from_source(source.get(), "", "access", VIPS_ACCESS_SEQUENTIAL, nullptr));
    if (!image) {
        vips_error_clear();
        return std::nullopt;
    }
    VipsImage* in = image.get();
    ImageHeader header;
    header.width = vips_image_get_width(in);
    header.height = vips_image_get_height(in);
    if (const auto orientation = intField(in, VIPS_META_ORIENTATION)) header.orientation = *orientation;
    header.suffix = suffixOfContent(in, file);
    header.imageCount = std::max(1, intField(in, VIPS_META_N_PAGES).value_or(1));
    header.hasAlpha = vips_image_hasalpha(in) != 0;
    header.profileName = profileName(in);
    const Exiv2::ExifData exif = exifOf(in, file);
    header.make = exifText(exif, "Exif.Image.Make");
    header.model = exifText(exif, "Exif.Image.Model");
    header.hasLocation = std::any_of(exif.begin(), exif.end(),
                                     [](const Exiv2::Exifdatum& datum) { return datum.groupName() == "GPSInfo"; });
    header.dpi = dotsPerInch(exif, in);
    return header;
}

std::shared_ptr<const DecodedImage> VipsImageCodec::decodeUpright(const std::filesystem::path& file,
                                                                  std::int64_t longestSide) const {
    startLibraries();
    const int side = clampedSide(longestSide);
    auto reading = std::make_shared<const FileReading>(file, side);
    SourcePtr source = sourceOf(file);
    if (!source) return nullptr;
    VipsImage* out = nullptr;
    if (vips_thumbnail_source(source.get(), &out, side, "height", side, "size", VIPS_SIZE_DOWN, "option_string",
                              kFailOnOption, nullptr) != 0) {
        vips_error_clear();
        return nullptr;
    }
    return std::make_shared<VipsPixels>(out, std::move(reading));
}

std::shared_ptr<const DecodedImage> VipsImageCodec::fromPixels(std::int64_t width, std::int64_t height,
                                                               std::string_view rgb) const {
    startLibraries();
    if (width < 1 || height < 1 || width > VIPS_MAX_COORD || height > VIPS_MAX_COORD) return nullptr;
    if (rgb.size() / 3 / static_cast<std::uint64_t>(width) != static_cast<std::uint64_t>(height) ||
        rgb.size() % (3 * static_cast<std::uint64_t>(width)) != 0)
        return nullptr;
    ImagePtr raw(vips_image_new_from_memory_copy(rgb.data(), rgb.size(), static_cast<int>(width),
                                                 static_cast<int>(height), 3, VIPS_FORMAT_UCHAR));
    if (!raw) {
        vips_error_clear();
        return nullptr;
    }
    VipsImage* out = nullptr;
    if (vips_copy(raw.get(), &out, "interpretation", VIPS_INTERPRETATION_sRGB, nullptr) != 0) {
        vips_error_clear();
        return nullptr;
    }
    return std::make_shared<VipsPixels>(out, nullptr);
}

std::shared_ptr<const DecodedImage> VipsImageCodec::fromPicture(const DrawnPicture& picture) const {
    startLibraries();
    const std::int64_t width = picture.width, height = picture.height;
    if (width < 1 || height < 1 || width > VIPS_MAX_COORD || height > VIPS_MAX_COORD) return nullptr;
    if (picture.channels != 3 && picture.channels != 4) return nullptr;
    const std::uint64_t row = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(picture.channels);
    if (picture.samples.size() % row != 0 || picture.samples.size() / row != static_cast<std::uint64_t>(height))
        return nullptr;
    if (picture.location && !(std::fabs(picture.location->first) <= 90 && std::fabs(picture.location->second) <= 180))
        return nullptr;
    ImagePtr raw(vips_image_new_from_memory_copy(picture.samples.data(), picture.samples.size(),
                                                 static_cast<int>(width), static_cast<int>(height), picture.channels,
                                                 VIPS_FORMAT_UCHAR));
    if (!raw) {
        vips_error_clear();
        return nullptr;
    }
    VipsImage* out = nullptr;
    if (vips_copy(raw.get(), &out, "interpretation", VIPS_INTERPRETATION_sRGB, nullptr) != 0) {
        vips_error_clear();
        return nullptr;
    }
    if (!picture.iccProfile.empty())
        vips_image_set_blob_copy(out, VIPS_META_ICC_NAME, picture.iccProfile.data(), picture.iccProfile.size());
    try {
        if (const std::string exif = exifBlock(picture); !exif.empty())
            vips_image_set_blob_copy(out, VIPS_META_EXIF_NAME, exif.data(), exif.size());
    } catch (...) {
        g_object_unref(out);
        return nullptr;
    }
    return std::make_shared<VipsPixels>(out, nullptr);
}

std::shared_ptr<const DecodedImage> VipsImageCodec::flattened(const std::shared_ptr<const DecodedImage>& image) const {
    startLibraries();
    const auto* pixels = dynamic_cast<const VipsPixels*>(image.get());
    if (!pixels || !pixels->hasAlpha()) return image;
    VipsImage* in = pixels->image();
    const double white = maxAlpha(vips_image_get_interpretation(in));
    const int colours = vips_image_get_bands(in) - 1;
    std::vector<double> background(static_cast<std::size_t>(std::max(colours, 1)), white);
    VipsArrayDouble* colour = vips_array_double_new(background.data(), static_cast<int>(background.size()));
    VipsImage* out = nullptr;
    const int failed = vips_flatten(in, &out, "background", colour, "max_alpha", white, nullptr);
    vips_area_unref(VIPS_AREA(colour));
    if (failed != 0) {
        vips_error_clear();
        return image;
    }
    return std::make_shared<VipsPixels>(out, pixels->reading());
}

Result<std::string, SystemError> VipsImageCodec::encode(const DecodedImage& image, const ImageEncoding& encoding,
                                                        const std::function<bool()>& stop) const {
    startLibraries();
    const auto* pixels = dynamic_cast<const VipsPixels*>(&image);
    if (!pixels) return SystemError::described("Not an image of this codec.");
    const std::shared_ptr<const FileReading>& file = pixels->reading();
    // A file's pixels are read now, as they are encoded, under the reading they came with.
    std::optional<VipsWarnings::Reading> inMemory;
    if (!file) inMemory.emplace(kPictureInMemory);
    Result<std::string, SystemError> encoded = encodeImage(pixels->image(), encoding, stop);
    if (!file || (!encoded.ok() && encoded.error().code == ECANCELED)) return encoded;
    // Shrunk as it loads, a cut picture can come out whole in size with its missing part made up,
    // but it always warns as it is read. So a reading that heard a warning (about its own file or
    // another read meanwhile) is checked by reading the file again on its own, and so is a failed
    // encoding, which may be the picture's fault or the encoder's.
    if (encoded.ok() && !file->reading.warned()) return encoded;
    switch (VipsWholePicture::check(file->file, file->side, stop)) {
        case VipsWholePicture::Check::whole:
            return encoded;
        case VipsWholePicture::Check::damaged:
            return damagedPicture();
        case VipsWholePicture::Check::stopped:
            break;
    }
    return SystemError::posix(ECANCELED);
}

Result<std::string, SystemError> VipsImageCodec::copyWithoutMetadata(const std::filesystem::path& file,
                                                                     std::int64_t orientation) const {
    startLibraries();
    try {
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(file.string());
        if (!image.get() || image->imageType() != Exiv2::ImageType::jpeg)
            return SystemError::described("Only a JPEG can be copied without its metadata.");
        {
            // The bytes go as they are, so their picture is read first: a cut-short JPEG is not
            // copied as if it were whole. Decoded at an eighth, as a JPEG shrinks while it loads.
            const VipsWarnings::Reading reading(file.string());
            if (VipsWholePicture::check(file, kCheckedSide, {}) != VipsWholePicture::Check::whole)
                return damagedPicture();
        }
        // Work on a copy in memory; the source stays as it is.
        Exiv2::BasicIo& in = image->io();
        in.open();
        Exiv2::DataBuf bytes = in.read(static_cast<long>(in.size()));
        in.close();
        Exiv2::Image::AutoPtr copy = Exiv2::ImageFactory::open(bytes.pData_, bytes.size_);
        copy->readMetadata();
        copy->clearExifData();
        copy->clearIptcData();
        copy->clearXmpData();
        copy->clearXmpPacket();
        copy->clearComment();
        if (orientation >= 2 && orientation <= 8) {
            Exiv2::ExifData kept;
            kept["Exif.Image.Orientation"] = static_cast<uint16_t>(orientation);
            copy->setExifData(kept);
        }
        copy->writeMetadata();
        Exiv2::BasicIo& out = copy->io();
        out.open();
        out.seek(0, Exiv2::BasicIo::beg);
        Exiv2::DataBuf written = out.read(static_cast<long>(out.size()));
        out.close();
        return std::string(reinterpret_cast<const char*>(written.pData_), static_cast<std::size_t>(written.size_));
    } catch (const std::exception& error) {
        return SystemError::described(error.what());
    }
}

}  // namespace nimbril
