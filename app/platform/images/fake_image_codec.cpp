#include "app/platform/images/fake_image_codec.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace nimbril {
namespace {

constexpr std::string_view kMagic = "fakeimage";

struct FakePixels final : DecodedImage {
    std::int64_t w = 0;
    std::int64_t h = 0;
    bool alpha = false;
    bool flat = false;
    bool fromFile = false;
    ImageHeader source;
    std::int64_t width() const override { return w; }
    std::int64_t height() const override { return h; }
    bool hasAlpha() const override { return alpha; }
};

std::optional<std::map<std::string, std::string>> fields(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line) || line != kMagic) return std::nullopt;
    std::map<std::string, std::string> found;
    while (std::getline(in, line)) {
        const auto equals = line.find('=');
        if (equals != std::string::npos) found[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return found;
}

std::int64_t integer(const std::map<std::string, std::string>& in, const std::string& key, std::int64_t fallback) {
    const auto found = in.find(key);
    if (found == in.end()) return fallback;
    std::int64_t value = fallback;
    std::from_chars(found->second.data(), found->second.data() + found->second.size(), value);
    return value;
}

std::optional<std::string> text(const std::map<std::string, std::string>& in, const std::string& key) {
    const auto found = in.find(key);
    if (found == in.end()) return std::nullopt;
    return found->second;
}

std::optional<double> real(const std::map<std::string, std::string>& in, const std::string& key) {
    const auto found = in.find(key);
    if (found == in.end()) return std::nullopt;
    double value = 0;
    std::from_chars(found->second.data(), found->second.data() + found->second.size(), value);
    return value;
}

void put(std::ostringstream& out, const char* key, const std::optional<std::string>& value) {
    if (value) out << key << "=" << *value << "\n";
}

std::string headerLines(const ImageHeader& header) {
    std::ostringstream out;
    out << kMagic << "\n";
    out << "suffix=" << header.suffix << "\nwidth=" << header.width << "\nheight=" << header.height
        << "\ncount=" << header.imageCount << "\nalpha=" << (header.hasAlpha ? 1 : 0)
        << "\ngps=" << (header.hasLocation ? 1 : 0) << "\n";
    if (header.orientation) out << "orientation=" << *header.orientation << "\n";
    put(out, "profile", header.profileName);
    put(out, "make", header.make);
    put(out, "model", header.model);
    if (header.dpi) out << "dpi=" << *header.dpi << "\n";
    return out.str();
}

ImageHeader headerOf(const std::map<std::string, std::string>& in) {
    ImageHeader header;
    header.suffix = text(in, "suffix").value_or("");
    header.width = integer(in, "width", 0);
    header.height = integer(in, "height", 0);
    header.imageCount = integer(in, "count", 1);
    header.hasAlpha = integer(in, "alpha", 0) != 0;
    header.hasLocation = integer(in, "gps", 0) != 0;
    if (in.count("orientation")) header.orientation = integer(in, "orientation", 1);
    header.profileName = text(in, "profile");
    header.make = text(in, "make");
    header.model = text(in, "model");
    header.dpi = real(in, "dpi");
    return header;
}

}  // namespace

std::string FakeImageCodec::file(const ImageHeader& header, std::size_t padding) {
    return headerLines(header) + "pad=" + std::string(padding, 'x') + "\n";
}

std::optional<FakeImageCodec::Written> FakeImageCodec::read(const std::filesystem::path& file) {
    const auto found = fields(file);
    if (!found || !found->count("encoded")) return std::nullopt;
    Written written;
    written.header = headerOf(*found);
    written.quality = real(*found, "quality");
    written.lzw = integer(*found, "lzw", 0) != 0;
    written.flattened = integer(*found, "flattened", 0) != 0;
    written.keptMetadata = integer(*found, "meta", 0) != 0;
    written.copied = integer(*found, "copied", 0) != 0;
    return written;
}

std::vector<std::int64_t> FakeImageCodec::decodedSides() const {
    std::lock_guard lock(m_mutex);
    return m_sides;
}

std::optional<ImageHeader> FakeImageCodec::header(const std::filesystem::path& file) const {
    const auto found = fields(file);
    if (!found) return std::nullopt;
    return headerOf(*found);
}

std::shared_ptr<const DecodedImage> FakeImageCodec::decodeUpright(const std::filesystem::path& file,
                                                                  std::int64_t longestSide) const {
    {
        std::lock_guard lock(m_mutex);
        m_sides.push_back(longestSide);
    }
    const auto found = fields(file);
    if (!found || failDecoding) return nullptr;
    auto pixels = std::make_shared<FakePixels>();
    pixels->source = headerOf(*found);
    std::int64_t w = pixels->source.width;
    std::int64_t h = pixels->source.height;
    if (pixels->source.orientation.value_or(1) >= 5) std::swap(w, h);
    const std::int64_t longest = std::max(w, h);
    if (longest > longestSide && longestSide > 0) {
        const double factor = double(longestSide) / double(longest);
        w = std::max<std::int64_t>(1, std::llround(double(w) * factor));
        h = std::max<std::int64_t>(1, std::llround(double(h) * factor));
    }
    pixels->w = w;
    pixels->h = h;
    pixels->alpha = pixels->source.hasAlpha;
    pixels->fromFile = true;
    return pixels;
}

std::shared_ptr<const DecodedImage> FakeImageCodec::fromPicture(const DrawnPicture& picture) const {
    if (picture.width < 1 || picture.height < 1 || (picture.channels != 3 && picture.channels != 4) ||
        picture.samples.size() != static_cast<std::uint64_t>(picture.width) *
                                      static_cast<std::uint64_t>(picture.height) *
                                      static_cast<std::uint64_t>(picture.channels))
        return nullptr;
    auto pixels = std::make_shared<FakePixels>();
    pixels->w = picture.width;
    pixels->h = picture.height;
    pixels->source.width = picture.width;
    pixels->source.height = picture.height;
    pixels->alpha = picture.channels == 4;
    pixels->source.hasAlpha = pixels->alpha;
    pixels->source.make = picture.make;
    pixels->source.model = picture.model;
    pixels->source.hasLocation = picture.location.has_value();
    pixels->source.suffix = "png";
    return pixels;
}

std::shared_ptr<const DecodedImage> FakeImageCodec::fromPixels(std::int64_t width, std::int64_t height,
                                                               std::string_view rgb) const {
    if (width < 1 || height < 1 ||
        rgb.size() != static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 3)
        return nullptr;
    auto pixels = std::make_shared<FakePixels>();
    pixels->w = width;
    pixels->h = height;
    pixels->source.width = width;
    pixels->source.height = height;
    pixels->source.suffix = "png";
    return pixels;
}

std::shared_ptr<const DecodedImage> FakeImageCodec::flattened(const std::shared_ptr<const DecodedImage>& image) const {
    const auto* pixels = dynamic_cast<const FakePixels*>(image.get());
    if (!pixels) return image;
    auto flat = std::make_shared<FakePixels>(*pixels);
    flat->alpha = false;
    flat->flat = true;
    return flat;
}

Result<std::string, SystemError> FakeImageCodec::encode(const DecodedImage& image, const ImageEncoding& encoding,
                                                        const std::function<bool()>& stop) const {
    ++m_encodings;
    if (whileEncoding) whileEncoding();
    if (stop && stop()) return SystemError::posix(ECANCELED);
    if (failEncoding || !canWrite(encoding.suffix)) return SystemError::described("The encoder gave up.");
    const auto& pixels = dynamic_cast<const FakePixels&>(image);
    if (damaged && pixels.fromFile) return damagedPicture();
    ImageHeader written;
    written.suffix = encoding.suffix;
    written.width = pixels.w;
    written.height = pixels.h;
    written.orientation = 1;
    written.hasAlpha = pixels.alpha;
    written.profileName = pixels.source.profileName;
    if (encoding.keepMetadata) {
        written.make = pixels.source.make;
        written.model = pixels.source.model;
        written.hasLocation = pixels.source.hasLocation;
    }
    std::ostringstream out;
    out << headerLines(written) << "encoded=1\n";
    if (encoding.quality) out << "quality=" << *encoding.quality << "\n";
    out << "lzw=" << (encoding.lzw ? 1 : 0) << "\nflattened=" << (pixels.flat ? 1 : 0)
        << "\nmeta=" << (encoding.keepMetadata ? 1 : 0) << "\n";
    const std::int64_t count = pixels.w * pixels.h;
    const std::size_t size = encodedSize ? encodedSize(encoding, count)
                                         : static_cast<std::size_t>(double(count) * encoding.quality.value_or(1.0));
    out << "pad=" << std::string(size, 'x') << "\n";
    return out.str();
}

Result<std::string, SystemError> FakeImageCodec::copyWithoutMetadata(const std::filesystem::path& file,
                                                                     std::int64_t orientation) const {
    const auto found = fields(file);
    if (!found) return SystemError::described("Not a JPEG.");
    if (damaged) return damagedPicture();
    ImageHeader copy = headerOf(*found);
    copy.make.reset();
    copy.model.reset();
    copy.hasLocation = false;
    copy.orientation = orientation;
    return headerLines(copy) + "encoded=1\ncopied=1\n";
}

}  // namespace nimbril
