#include "app/tools/video/video_tool.h"

#include <utility>

#include "app/base/whole_number.h"
#include "app/design/formatting.h"
#include "app/tools/files/file_batch_async.h"
#include "app/tools/files/file_outputs.h"
#include "app/tools/files/tool_file_paths.h"

namespace nimbril {
namespace fs = std::filesystem;

namespace {

constexpr const char* kNoVideoFiles = "Drop a video first, or choose one.";
constexpr const char* kShareableNote = "H.264 is bigger than HEVC, but plays everywhere.";

ToolField videoField(const char* id, std::optional<std::string> label, ToolFieldKind kind,
                     std::optional<ToolValue> defaultValue = std::nullopt) {
    ToolField made;
    made.id = id;
    made.label = std::move(label);
    made.kind = std::move(kind);
    made.defaultValue = std::move(defaultValue);
    return made;
}

// A choice whose whole text is an integer (an optional sign, then digits, within 64 bits).
std::optional<std::int64_t> integerChoice(const ToolValues& values, const char* id) {
    const ToolValue* value = values.find(id);
    const auto* choice = value ? value->as<ToolValue::Choice>() : nullptr;
    if (!choice) return std::nullopt;
    return wholeNumber<std::int64_t>(choice->option);
}

}  // namespace

VideoTool::VideoTool(std::shared_ptr<const VideoProcessing> processing)
    : m_processing(std::move(processing)), m_descriptor(declaration()) {}

ToolDescriptor VideoTool::declaration() {
    ToolDescriptor descriptor;
    descriptor.id = "tool.video";
    descriptor.title = "Video";
    descriptor.icon = "film";
    descriptor.summary = "Compress, convert to MP4, extract audio, make GIFs";
    descriptor.category = ToolCategory::video;
    descriptor.live = false;
    descriptor.remembersInputs = true;

    const std::vector<std::string>& movies = VideoProcessing::movieTypes();
    ToolField files = videoField("files", std::nullopt, {ToolFieldKind::File{movies, true}});
    files.placeholder = "Drop videos, or";
    std::vector<ToolOption> presets;
    for (VideoPreset preset : VideoPresets::kAll)
        presets.push_back({VideoPresets::rawValue(preset), VideoPresets::title(preset)});
    std::vector<ToolOption> widths;
    for (std::int64_t width : kGifWidths) widths.push_back({std::to_string(width), std::to_string(width) + " px"});
    std::vector<ToolOption> rates;
    for (std::int64_t rate : kGifRates) rates.push_back({std::to_string(rate), std::to_string(rate) + " fps"});
    descriptor.fields = {
        std::move(files),
        videoField("preset", "Compress to", {ToolFieldKind::Choice{std::move(presets)}}, ToolValue::choice("smaller")),
        videoField("gifWidth", "GIF width", {ToolFieldKind::Choice{std::move(widths)}}, ToolValue::choice("480")),
        videoField("gifFPS", "GIF frame rate", {ToolFieldKind::Choice{std::move(rates)}}, ToolValue::choice("15")),
    };
    descriptor.actions = {
        {"compress", "Compress", "arrow.down.right.and.arrow.up.left", VeskAction::Role::Primary, std::nullopt,
         std::nullopt},
        {"mp4", "To MP4", "film", VeskAction::Role::Default, std::nullopt, std::nullopt},
        {"audio", "Extract Audio", "waveform", VeskAction::Role::Default, std::nullopt, std::nullopt},
        {"gif", "Make GIF", "photo.stack", VeskAction::Role::Default, std::nullopt, std::nullopt},
    };
    descriptor.dropActions = {
        {"compress", "Compress", "arrow.down.right.and.arrow.up.left", movies, 1},
        {"mp4", "To MP4", "film", movies, 1},
        {"gif", "Make GIF", "photo.stack", movies, 1},
        {"audio", "Extract Audio", "waveform", movies, 1},
    };
    return descriptor;
}

std::optional<VideoTool::Operation> VideoTool::operation(std::string_view action, const ToolValues& values) {
    using Kind = Operation::Kind;
    if (action == "compress") {
        VideoPreset preset = VideoPreset::smaller;
        if (const ToolValue* value = values.find("preset"))
            if (const auto* choice = value->as<ToolValue::Choice>())
                preset = VideoPresets::fromRawValue(choice->option).value_or(VideoPreset::smaller);
        return Operation{Kind::compress, preset, {}};
    }
    if (action == "mp4") return Operation{Kind::mp4, VideoPreset::smaller, {}};
    if (action == "audio") return Operation{Kind::audio, VideoPreset::smaller, {}};
    if (action == "gif") {
        GIFOptions options;
        options.width = integerChoice(values, "gifWidth").value_or(480);
        options.fps = integerChoice(values, "gifFPS").value_or(15);
        options.maxDuration = 20;
        return Operation{Kind::gif, VideoPreset::smaller, options};
    }
    return std::nullopt;
}

FileReport VideoTool::report(const Operation& operation, const FileBatchResult<VideoOutcome>& batch) {
    using Kind = Operation::Kind;
    std::vector<FileReport::Skip> skipped;
    for (const VideoOutcome& outcome : batch.values)
        if (outcome.skip) skipped.push_back(*outcome.skip);
    if (operation.kind == Kind::compress || operation.kind == Kind::mp4) {
        std::vector<FileReport::Made> made;
        for (const VideoOutcome& outcome : batch.values)
            if (outcome.output) made.push_back({outcome.source, *outcome.output, outcome.before, outcome.after});
        FileReport report = FileReport::sizes(FileNoun{FileNoun::Kind::video}, made, skipped, batch.failures);
        const bool larger = std::any_of(made.begin(), made.end(),
                                        [](const FileReport::Made& file) { return file.after > file.before; });
        if (operation.kind == Kind::compress && operation.preset == VideoPreset::shareable && larger &&
            report.tone == Tone::Positive)
            report.detail = report.detail ? *report.detail + "\n" + kShareableNote : std::string(kShareableNote);
        return report;
    }
    std::vector<fs::path> outputs;
    for (const VideoOutcome& outcome : batch.values)
        if (outcome.output) outputs.push_back(*outcome.output);
    if (outputs.empty()) return FileReport::sizes(FileNoun{FileNoun::Kind::file}, {}, skipped, batch.failures);
    std::int64_t total = 0;
    for (const fs::path& output : outputs) total += FileOutputs::size(output);
    const bool one = outputs.size() == 1;
    const std::string noun =
        operation.kind == Kind::gif ? (one ? "GIF" : "GIFs") : (one ? "audio file" : "audio files");
    std::vector<std::string> lines;
    for (const VideoOutcome& outcome : batch.values)
        if (outcome.note) lines.push_back(*outcome.note);
    for (const FileReport::Skip& skip : skipped) lines.push_back(skip.sentence);
    for (const FileBatchFailure& failure : batch.failures) lines.push_back(failure.message);
    FileReport report;
    report.headline =
        Formatting::number(static_cast<double>(outputs.size()), std::nullopt, 0, Formatting::Density::regular) + " " +
        noun + " \u00b7 " + fileSizeText(total);
    report.tone = batch.failures.empty() ? Tone::Positive : Tone::Warning;
    report.detail = FileReport::lines(lines);
    report.outputs = std::move(outputs);
    return report;
}

void VideoTool::perform(const VideoProcessing& processing, const Operation& operation,
                        const std::vector<fs::path>& files, const RunContext& context,
                        std::function<void(Result<FileReport, ToolError>)> done) {
    using Kind = Operation::Kind;
    FileBatch::AsyncWork<VideoOutcome> work = [&processing, operation, cancel = context.cancel](
                                                  const fs::path& file, const FileBatch::FileProgress& progress,
                                                  VideoProcessing::Done answer) {
        switch (operation.kind) {
            case Kind::compress:
                return processing.compress(file, operation.preset, progress, cancel, std::move(answer));
            case Kind::mp4:
                return processing.convertToMP4(file, progress, cancel, std::move(answer));
            case Kind::audio:
                return processing.extractAudio(file, progress, cancel, std::move(answer));
            case Kind::gif:
                return processing.makeGIF(file, operation.gif, progress, cancel, std::move(answer));
        }
    };
    FileBatch::runEachLater<VideoOutcome>(
        files, context, std::move(work),
        [operation, done = std::move(done)](Result<FileBatchResult<VideoOutcome>, ToolError> batch) {
            if (!batch.ok()) return done(batch.error());
            done(FileReport::ending(report(operation, *batch), batch->cancelled));
        });
}

void VideoTool::run(const std::string& action, const ToolValues& values, const RunContext& context, RunDone done) {
    const std::vector<fs::path> files = ToolFilePaths::fromForm(values);
    if (files.empty()) return done(ToolError::failed(kNoVideoFiles));
    const std::optional<Operation> chosen = operation(action, values);
    if (!chosen) return done(ToolError::unsupported());
    perform(*m_processing, *chosen, files, context,
            [processing = m_processing, done = std::move(done)](Result<FileReport, ToolError> report) {
                if (!report.ok()) return done(report.error());
                done(report->blocks());
            });
}

void VideoTool::performDrop(const std::string& action, const std::vector<std::string>& files, const RunContext& context,
                            DropDone done) {
    const std::optional<Operation> chosen = operation(action, ToolValues{});
    if (!chosen) return done(ToolError::unsupported());
    perform(*m_processing, *chosen, ToolFilePaths::local(files), context,
            [processing = m_processing, done = std::move(done)](Result<FileReport, ToolError> report) {
                if (!report.ok()) return done(report.error());
                done(report->result());
            });
}

}  // namespace nimbril
