#include "app/tools/image/image_tool.h"

#include <utility>

#include <unicode/locid.h>
#include <unicode/numberformatter.h>

#include "app/base/ascii.h"
#include "app/base/file_url.h"
#include "app/design/formatting.h"
#include "app/platform/background_work.h"
#include "app/tools/files/file_outputs.h"

namespace nimbril {
namespace fs = std::filesystem;

namespace {

constexpr const char* kNoFiles = "Drop an image first, or choose one.";

std::vector<fs::path> localPaths(const std::vector<std::string>& addresses) {
    std::vector<fs::path> paths;
    paths.reserve(addresses.size());
    for (const std::string& address : addresses) {
        if (const std::optional<fs::path> path = localPathOf(address))
            paths.push_back(*path);
        else
            paths.emplace_back(address);
    }
    return paths;
}

std::vector<fs::path> formFiles(const ToolValues& values) {
    const ToolValue* value = values.find("files");
    const auto* files = value ? value->as<ToolValue::Files>() : nullptr;
    return files ? localPaths(files->urls) : std::vector<fs::path>{};
}

ToolPair infoRow(std::string name, std::string value) {
    ToolPair pair;
    pair.name = std::move(name);
    pair.value = std::move(value);
    return pair;
}

ToolField formField(const char* id, std::optional<std::string> label, ToolFieldKind kind,
                    std::optional<ToolValue> defaultValue = std::nullopt) {
    ToolField made;
    made.id = id;
    made.label = std::move(label);
    made.kind = std::move(kind);
    made.defaultValue = std::move(defaultValue);
    return made;
}

}  // namespace

const std::vector<ImageTool::SizeChoice>& ImageTool::sizes() {
    static const std::vector<SizeChoice> choices = {
        {"original", "Original size", ImageResize::original()},
        {"75", "75%", ImageResize::scale(0.75)},
        {"50", "50%", ImageResize::scale(0.5)},
        {"25", "25%", ImageResize::scale(0.25)},
        {"3840", "Up to 3840 px", ImageResize::longestSide(3840)},
        {"2560", "Up to 2560 px", ImageResize::longestSide(2560)},
        {"1920", "Up to 1920 px", ImageResize::longestSide(1920)},
        {"1280", "Up to 1280 px", ImageResize::longestSide(1280)},
        {"640", "Up to 640 px", ImageResize::longestSide(640)},
    };
    return choices;
}

ImageTool::ImageTool(const Ports& ports)
    : m_processing(std::make_shared<const ImageProcessing>(ports.codec)),
      m_background(ports.background),
      m_descriptor(declaration(m_processing->readableTypes(), m_processing->writableFormats())) {}

ToolDescriptor ImageTool::declaration(const std::vector<std::string>& readableTypes,
                                      const std::vector<ImageFormat>& writable) {
    ToolDescriptor descriptor;
    descriptor.id = "tool.image";
    descriptor.title = "Image";
    descriptor.icon = "photo";
    descriptor.summary = "Convert, resize and compress images";
    descriptor.category = ToolCategory::image;
    descriptor.live = false;
    descriptor.remembersInputs = true;

    ToolField files = formField("files", std::nullopt, {ToolFieldKind::File{readableTypes, true}});
    files.placeholder = "Drop images, or";
    std::vector<ToolOption> formats;
    for (ImageFormat format : writable)
        formats.push_back({ImageFormats::rawValue(format), asciiUppercased(ImageFormats::rawValue(format))});
    formats.push_back({"same", "Same"});
    std::vector<ToolOption> sizeOptions;
    for (const SizeChoice& size : sizes()) sizeOptions.push_back({size.id, size.title});
    descriptor.fields = {
        std::move(files),
        formField("format", "Format", {ToolFieldKind::Choice{std::move(formats)}}, ToolValue::choice("jpeg")),
        formField("size", "Size", {ToolFieldKind::Choice{std::move(sizeOptions)}}, ToolValue::choice("original")),
        formField("quality", "Quality", {ToolFieldKind::Number{10, 100, 5, "%"}}, ToolValue::number(80)),
        formField("strip", "Remove location and camera details", {ToolFieldKind::Toggle{}}, ToolValue::flag(false)),
    };
    descriptor.actions = {
        {"convert", "Convert", "arrow.triangle.2.circlepath", VeskAction::Role::Primary, std::nullopt, std::nullopt},
        {"info", "Info", "info.circle", VeskAction::Role::Default, std::nullopt, std::nullopt},
    };
    const auto drop = [&readableTypes](const char* id, const char* title, const char* icon) {
        return ToolDropAction{id, title, icon, readableTypes, 1};
    };
    descriptor.dropActions = {
        drop("jpeg", "To JPEG", "photo"),
        drop("png", "To PNG", "checkerboard.rectangle"),
        drop("compress", "Compress", "arrow.down.right.and.arrow.up.left"),
        drop("half", "Resize 50%", "square.resize.down"),
        drop("strip", "Remove Metadata", "location.slash"),
    };
    return descriptor;
}

ImageJob ImageTool::job(const ToolValues& values) {
    ImageJob job;
    if (const ToolValue* format = values.find("format"))
        if (const auto* choice = format->as<ToolValue::Choice>())
            job.format = ImageFormats::fromRawValue(choice->option);
    if (const ToolValue* size = values.find("size"))
        if (const auto* choice = size->as<ToolValue::Choice>())
            for (const SizeChoice& known : sizes())
                if (choice->option == known.id) job.resize = known.resize;
    job.quality = 0.8;
    if (const ToolValue* quality = values.find("quality"))
        if (const double* number = quality->as<double>()) job.quality = *number / 100.0;
    if (const ToolValue* strip = values.find("strip"))
        if (const bool* on = strip->as<bool>()) job.strip = *on;
    return job;
}

std::optional<ImageJob> ImageTool::dropJob(std::string_view action) {
    if (action == "jpeg") return ImageJob{ImageFormat::jpeg, ImageResize::original(), std::nullopt, false, false};
    if (action == "png") return ImageJob{ImageFormat::png, ImageResize::original(), std::nullopt, false, false};
    if (action == "compress") return ImageJob{std::nullopt, ImageResize::original(), 0.7, false, true};
    if (action == "half") return ImageJob{std::nullopt, ImageResize::scale(0.5), std::nullopt, false, false};
    if (action == "strip") return ImageJob{std::nullopt, ImageResize::original(), std::nullopt, true, false};
    return std::nullopt;
}

Result<FileReport, ToolError> ImageTool::convert(const ImageProcessing& processing, const std::vector<fs::path>& files,
                                                 const ImageJob& job, const RunContext& context) {
    const auto batch = FileBatch::run<ImageOutcome>(
        files, context, [&](const fs::path& file) { return processing.process(file, job, context.cancel); });
    if (!batch.ok()) return batch.error();
    std::vector<FileReport::Made> made;
    std::vector<FileReport::Skip> skipped;
    for (const ImageOutcome& outcome : batch->values) {
        if (outcome.output) made.push_back({outcome.source, *outcome.output, outcome.before, outcome.after});
        if (outcome.skip) skipped.push_back(*outcome.skip);
    }
    return FileReport::ending(FileReport::sizes(FileNoun{FileNoun::Kind::image}, made, skipped, batch->failures),
                              batch->cancelled);
}

std::optional<std::string> ImageTool::estimate(const ImageProcessing& processing, const std::vector<fs::path>& files,
                                               const ImageJob& job, const ToolCancelToken& cancel) {
    constexpr std::size_t kSample = 4;
    std::int64_t estimated = 0;
    std::int64_t sampled = 0;
    for (std::size_t i = 0; i < files.size() && i < kSample; ++i) {
        if (cancel.isCancelled()) continue;
        const Result<std::int64_t, FileWorkError> size = processing.estimatedSize(files[i], job);
        if (!size.ok()) continue;
        estimated += *size;
        sampled += FileOutputs::size(files[i]);
    }
    if (files.empty() || sampled < 1 || estimated < 1) return std::nullopt;
    std::int64_t total = 0;
    for (const fs::path& file : files) total += FileOutputs::size(file);
    const double projected = double(estimated) * double(total) / double(sampled);
    constexpr double kLargest = 9.2e18;
    return "About " + fileSizeText(static_cast<std::int64_t>(std::min(projected, kLargest))) + ", from " +
           fileSizeText(total);
}

std::string ImageTool::dimensions(const PixelSize& size) {
    const auto digits = [](std::int64_t number) {
        UErrorCode status = U_ZERO_ERROR;
        const icu::UnicodeString text = icu::number::NumberFormatter::withLocale(icu::Locale::getDefault())
                                            .grouping(UNUM_GROUPING_OFF)
                                            .formatInt(number, status)
                                            .toString(status);
        if (U_FAILURE(status)) return std::to_string(number);
        std::string out;
        text.toUTF8String(out);
        return out;
    };
    return digits(size.width) + " \u00d7 " + digits(size.height) + " px";
}

std::vector<ToolBlock> ImageTool::infoBlocks(const std::vector<ImageInfo>& infos,
                                             const std::vector<FileBatchFailure>& failures) {
    if (infos.empty()) return FileReport::sizes(FileNoun{FileNoun::Kind::image}, {}, {}, failures).blocks();
    std::vector<ToolBlock> blocks;
    if (infos.size() == 1) {
        const ImageInfo& info = infos.front();
        std::string format = info.format;
        if (info.colorProfile) format += " \u00b7 " + *info.colorProfile;
        if (info.hasAlpha) format += " \u00b7 transparency";
        std::vector<ToolPair> rows = {infoRow("Dimensions", dimensions(info.pixelSize)), infoRow("Format", format)};
        if (info.camera) rows.push_back(infoRow("Camera", *info.camera));
        rows.push_back(infoRow("Location", info.hasLocation ? "Included" : "None"));
        if (info.frameCount >= 2)
            rows.push_back(infoRow("Frames", Formatting::number(static_cast<double>(info.frameCount), std::nullopt, 0,
                                                                Formatting::Density::regular)));
        blocks.push_back({ToolBlock::Table{std::move(rows)}});
    } else {
        std::int64_t total = 0;
        std::vector<ToolPair> rows;
        for (const ImageInfo& info : infos) {
            total += info.bytes;
            rows.push_back(
                infoRow(info.file.filename().string(),
                        dimensions(info.pixelSize) + " \u00b7 " + info.format + " \u00b7 " + fileSizeText(info.bytes)));
        }
        blocks.push_back(
            ToolBlock::status(FileNoun{FileNoun::Kind::image}.count(static_cast<std::int64_t>(infos.size())) +
                                  " \u00b7 " + fileSizeText(total),
                              Tone::Neutral));
        blocks.push_back({ToolBlock::Table{std::move(rows)}});
    }
    std::vector<std::string> messages;
    for (const FileBatchFailure& failure : failures) messages.push_back(failure.message);
    if (std::optional<std::string> detail = FileReport::lines(messages)) blocks.push_back({ToolBlock::Text{*detail}});
    return blocks;
}

template <typename Answer, typename Done>
void ImageTool::inBackground(std::function<Answer()> work, Done done) {
    m_background.run([work = std::move(work), done = std::move(done)]() mutable -> BackgroundWork::FollowUp {
        Answer answer = work();
        return [done = std::move(done), answer = std::move(answer)]() mutable { done(std::move(answer)); };
    });
}

void ImageTool::run(const std::string& action, const ToolValues& values, const RunContext& context, RunDone done) {
    const std::vector<fs::path> files = formFiles(values);
    if (files.empty()) {
        done(ToolError::failed(kNoFiles));
        return;
    }
    using Answer = Result<std::vector<ToolBlock>, ToolError>;
    if (action == "convert") {
        inBackground<Answer>(
            [processing = m_processing, files, job = job(values), context]() -> Answer {
                Result<FileReport, ToolError> report = convert(*processing, files, job, context);
                if (!report.ok()) return report.error();
                return report->blocks();
            },
            std::move(done));
        return;
    }
    if (action == "info") {
        inBackground<Answer>(
            [processing = m_processing, files, context]() -> Answer {
                const auto batch = FileBatch::run<ImageInfo>(
                    files, context, [&processing](const fs::path& file) { return processing->info(file); });
                if (!batch.ok()) return batch.error();
                // Reading writes nothing: a cancelled reading shows nothing of what it read.
                if (batch->cancelled) return ToolError::cancelled();
                return infoBlocks(batch->values, batch->failures);
            },
            std::move(done));
        return;
    }
    done(ToolError::unsupported());
}

void ImageTool::performDrop(const std::string& action, const std::vector<std::string>& files, const RunContext& context,
                            DropDone done) {
    const std::optional<ImageJob> dropped = dropJob(action);
    if (!dropped) {
        done(ToolError::unsupported());
        return;
    }
    using Answer = Result<ToolResult, ToolError>;
    inBackground<Answer>(
        [processing = m_processing, paths = localPaths(files), job = *dropped, context]() -> Answer {
            Result<FileReport, ToolError> report = convert(*processing, paths, job, context);
            if (!report.ok()) return report.error();
            return report->result();
        },
        std::move(done));
}

void ImageTool::preview(const ToolValues& values, const RunContext& context, PreviewDone done) {
    const std::vector<fs::path> files = formFiles(values);
    if (files.empty()) {
        done(std::nullopt);
        return;
    }
    inBackground<std::optional<std::string>>(
        [processing = m_processing, files, job = job(values), cancel = context.cancel] {
            return estimate(*processing, files, job, cancel);
        },
        std::move(done));
}

}  // namespace nimbril
