#include "app/tools/image/image_processing.h"

#include <algorithm>
#include <cmath>

#include <unicode/unistr.h>

#include "app/base/ascii.h"
#include "app/tools/files/file_outputs.h"
#include "app/tools/uniform_types.h"

namespace nimbril {
namespace fs = std::filesystem;

namespace {

constexpr const char* kPngType = "public.png";

std::optional<std::string> typeOfSuffix(std::string_view suffix) {
    if (suffix.empty()) return std::nullopt;
    std::optional<std::string> type = UniformTypes::typeOfFile("image." + std::string(suffix));
    if (!type || !UniformTypes::isKnown(*type)) return std::nullopt;
    return type;
}

std::string suffixOfType(std::string_view type) {
    if (const std::optional<ImageFormat> format = ImageFormats::fromType(type);
        format && type == ImageFormats::type(*format))
        return ImageFormats::extension(*format);
    return UniformTypes::preferredExtension(type).value_or("");
}

// White space other than line breaks (and the NULs that pad EXIF strings) at either end goes.
std::string trimmedTag(const std::string& text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\0'; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

std::string folded(const std::string& text) {
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
    unicode.foldCase();
    std::string out;
    unicode.toUTF8String(out);
    return out;
}

std::string quotedFileName(const fs::path& file) { return "\u201c" + file.filename().string() + "\u201d"; }

FileWorkError unreadableImage(const fs::path& file) {
    return FileWorkError(FileToolError::unreadable(file, FileNoun::Kind::image));
}

// A failure after the output was claimed: the claim goes first.
FileWorkError discarding(const fs::path& output, FileWorkError error) {
    FileOutputs::discard(output);
    return error;
}

}  // namespace

const std::vector<std::string>& ImageProcessing::readableTypes() const {
    std::call_once(m_readableOnce, [this] {
        for (const std::string& suffix : m_codec->readableSuffixes()) {
            const std::optional<std::string> type = typeOfSuffix(suffix);
            if (!type || !UniformTypes::conforms(*type, "public.image")) continue;
            if (std::find(m_readable.begin(), m_readable.end(), *type) == m_readable.end()) m_readable.push_back(*type);
        }
    });
    return m_readable;
}

const std::vector<ImageFormat>& ImageProcessing::writableFormats() const {
    std::call_once(m_writableOnce, [this] {
        for (ImageFormat format : ImageFormats::kAll)
            if (m_codec->canWrite(ImageFormats::extension(format))) m_writable.push_back(format);
    });
    return m_writable;
}

bool ImageProcessing::canWrite(std::string_view type) const {
    const std::string suffix = suffixOfType(type);
    return !suffix.empty() && m_codec->canWrite(suffix);
}

PixelSize ImageProcessing::uprightSize(const ImageHeader& header) {
    PixelSize size{std::max<std::int64_t>(header.width, 0), std::max<std::int64_t>(header.height, 0)};
    if (header.orientation.value_or(1) >= 5) std::swap(size.width, size.height);
    return size;
}

std::string ImageProcessing::dedupedCamera(const std::vector<std::string>& parts) {
    if (parts.size() == 2 && folded(parts[1]).find(folded(parts[0])) != std::string::npos) return parts[1];
    std::string joined;
    for (const std::string& part : parts) joined += (joined.empty() ? "" : " ") + part;
    return joined;
}

std::optional<std::string> ImageProcessing::typeOf(const ImageHeader& header) const {
    return typeOfSuffix(header.suffix);
}

Result<ImageProcessing::Opened, FileWorkError> ImageProcessing::open(const fs::path& file) const {
    if (!FileOutputs::itemExists(file)) return FileWorkError(FileToolError::missing(file));
    std::optional<ImageHeader> header = m_codec->header(file);
    if (!header || header->width <= 0 || header->height <= 0 || header->imageCount < 1) return unreadableImage(file);
    Opened opened{std::move(*header), std::nullopt};
    opened.type = typeOf(opened.header);
    return opened;
}

ImageEncoding ImageProcessing::encodingFor(const std::string& outputType, std::optional<ImageFormat> format,
                                           std::optional<double> quality, bool keepMetadata) const {
    ImageEncoding encoding;
    encoding.suffix = suffixOfType(outputType);
    if (encoding.suffix.empty()) encoding.suffix = "png";
    if (format && ImageFormats::isLossy(*format))
        encoding.quality = std::clamp(quality.value_or(kDefaultQuality), 0.0, 1.0);
    encoding.lzw = format == ImageFormat::tiff;
    encoding.keepMetadata = keepMetadata;
    return encoding;
}

Result<ImageInfo, FileWorkError> ImageProcessing::info(const fs::path& file) const {
    Result<Opened, FileWorkError> opened = open(file);
    if (!opened.ok()) return opened.error();
    const ImageHeader& header = opened->header;
    ImageInfo info;
    info.file = file;
    std::vector<std::string> parts;
    for (const auto& part : {header.make, header.model}) {
        if (!part) continue;
        std::string trimmed = trimmedTag(*part);
        if (!trimmed.empty()) parts.push_back(std::move(trimmed));
    }
    if (!parts.empty()) info.camera = dedupedCamera(parts);
    const std::optional<ImageFormat> format = opened->type ? ImageFormats::fromType(*opened->type) : std::nullopt;
    if (format)
        info.format = ImageFormats::displayName(*format);
    else if (opened->type && UniformTypes::preferredExtension(*opened->type))
        info.format = asciiUppercased(*UniformTypes::preferredExtension(*opened->type));
    else
        info.format = asciiUppercased(file.has_extension() ? file.extension().string().substr(1) : "");
    info.pixelSize = uprightSize(header);
    info.colorProfile = header.profileName;
    info.hasAlpha = header.hasAlpha;
    info.bytes = FileOutputs::size(file);
    info.hasLocation = header.hasLocation;
    info.dpi = header.dpi;
    info.frameCount = header.imageCount;
    return info;
}

Result<ImageOutcome, FileWorkError> ImageProcessing::process(const fs::path& source, const ImageJob& job,
                                                             const ToolCancelToken& cancel) const {
    Result<Opened, FileWorkError> opened = open(source);
    if (!opened.ok()) return opened.error();
    if (!opened->type) return unreadableImage(source);
    const ImageHeader& header = opened->header;
    const std::string& sourceType = *opened->type;

    const std::string outputType = job.format             ? ImageFormats::type(*job.format)
                                   : canWrite(sourceType) ? sourceType
                                                          : kPngType;
    const std::optional<ImageFormat> target = ImageFormats::fromType(outputType);
    const bool keepsType = outputType == sourceType;
    const PixelSize upright = uprightSize(header);
    const std::optional<PixelSize> resized = job.resize.target(upright);
    const std::int64_t before = FileOutputs::size(source);

    if (keepsType && !resized && !job.strip && !job.onlyIfSmaller &&
        (!job.quality || !target || !ImageFormats::isLossy(*target))) {
        if (job.format)
            return ImageOutcome{
                source, std::nullopt, before,
                before, upright,      FileReport::Skip::alreadyFormat(source, ImageFormats::displayName(*job.format))};
        return FileWorkError(
            ToolError::failed("Nothing to change in " + quotedFileName(source) + ". Pick another format or size."));
    }
    if (header.imageCount > 1)
        return FileWorkError(ToolError::failed(quotedFileName(source) + " holds " + std::to_string(header.imageCount) +
                                               " images (frames, pages or sizes), and this would keep only the "
                                               "first, so it was left as it is."));

    std::string suffix;
    std::string extension;
    if (!keepsType) {
        suffix = "converted";
        extension = target ? ImageFormats::extension(*target) : suffixOfType(outputType);
        if (extension.empty()) extension = "png";
    } else {
        extension = source.has_extension() ? source.extension().string().substr(1) : "";
        suffix = job.resize.kind != ImageResize::Kind::original ? "resized"
                 : (job.quality || job.onlyIfSmaller)           ? "compressed"
                                                                : "no metadata";
    }
    const fs::path output = FileOutputs::file(source, suffix, extension);
    if (Result<void, SystemError> claimed = ClaimedOutput::claim(output); !claimed.ok())
        return FileWorkError(claimed.error());

    std::string bytes;
    PixelSize made = resized.value_or(upright);
    // Only a JPEG's metadata can be rewritten without re-encoding; a HEIC is re-encoded instead.
    if (keepsType && !resized && !job.quality && job.strip && target == ImageFormat::jpeg) {
        Result<std::string, SystemError> copied = m_codec->copyWithoutMetadata(source, header.orientation.value_or(1));
        if (!copied.ok())
            return discarding(output, isDamagedPicture(copied.error()) ? FileToolError::damaged(source)
                                                                       : FileToolError::exportFailed(output));
        bytes = std::move(copied).value();
    } else {
        std::shared_ptr<const DecodedImage> image = m_codec->decodeUpright(source, resized.value_or(upright).longest());
        if (!image) return discarding(output, unreadableImage(source));
        if (target == ImageFormat::jpeg) image = m_codec->flattened(image);
        const ImageEncoding encoding = encodingFor(outputType, target, job.quality, !job.strip);
        Result<std::string, SystemError> encoded =
            m_codec->encode(*image, encoding, [&cancel] { return cancel.isCancelled(); });
        if (cancel.isCancelled()) return discarding(output, ToolError::cancelled());
        if (!encoded.ok())
            return discarding(output, isDamagedPicture(encoded.error()) ? FileToolError::damaged(source)
                                                                        : FileToolError::exportFailed(output));
        bytes = std::move(encoded).value();
        made = {image->width(), image->height()};
    }
    if (cancel.isCancelled()) return discarding(output, ToolError::cancelled());
    if (Result<void, SystemError> written = ClaimedOutput::fill(output, bytes); !written.ok())
        return discarding(output, FileToolError::classify(written.error(), std::nullopt, output));

    const std::int64_t after = FileOutputs::size(output);
    if (job.onlyIfSmaller && after >= before) {
        FileOutputs::discard(output);
        return ImageOutcome{
            source,
            std::nullopt,
            before,
            before,
            upright,
            FileReport::Skip{source, "Already as small as it gets",
                             quotedFileName(source) + " is already as small as it gets, so nothing new was saved."}};
    }
    return ImageOutcome{source, output, before, after, made, std::nullopt};
}

Result<std::int64_t, FileWorkError> ImageProcessing::estimatedSize(const fs::path& file, const ImageJob& job) const {
    Result<Opened, FileWorkError> opened = open(file);
    if (!opened.ok()) return opened.error();
    const std::string sourceType = opened->type.value_or(kPngType);
    const std::string outputType = job.format             ? ImageFormats::type(*job.format)
                                   : canWrite(sourceType) ? sourceType
                                                          : kPngType;
    const std::optional<ImageFormat> target = ImageFormats::fromType(outputType);
    const PixelSize upright = uprightSize(opened->header);
    const std::optional<PixelSize> resized = job.resize.target(upright);
    const PixelSize final = resized.value_or(upright);

    if (outputType == sourceType && !resized && (!job.quality || !target || !ImageFormats::isLossy(*target)))
        return FileOutputs::size(file);

    std::shared_ptr<const DecodedImage> sample =
        m_codec->decodeUpright(file, std::min<std::int64_t>(final.longest(), kSampleSide));
    if (!sample) return unreadableImage(file);
    if (target == ImageFormat::jpeg) sample = m_codec->flattened(sample);
    Result<std::string, SystemError> encoded =
        m_codec->encode(*sample, encodingFor(outputType, target, job.quality, false), {});
    // A damaged picture has no size to foresee: it is left out of the estimate.
    if (!encoded.ok() && isDamagedPicture(encoded.error())) return FileWorkError(FileToolError::damaged(file));
    if (!encoded.ok()) return std::int64_t{0};
    const double samplePixels = std::max(1.0, double(sample->width()) * double(sample->height()));
    const double scaled = double(encoded->size()) * (double(final.width) * double(final.height)) / samplePixels;
    constexpr double kLargest = 9.2e18;
    return static_cast<std::int64_t>(std::round(std::min(scaled, kLargest)));
}

}  // namespace nimbril
