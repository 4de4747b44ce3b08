#include "app/tools/pdf/pdf_tool.h"

#include <algorithm>
#include <utility>

#include "app/platform/background_work.h"
#include "app/tools/file_noun.h"
#include "app/tools/files/file_batch.h"
#include "app/tools/files/file_outputs.h"
#include "app/tools/files/tool_file_paths.h"
#include "app/tools/image/image_processing.h"
#include "app/tools/pdf/pdf_pages.h"

namespace nimbril {
namespace fs = std::filesystem;

namespace {

constexpr const char* kNoPdfFiles = "Drop a PDF first, or choose one.";
constexpr const char* kPdfToolType = "com.adobe.pdf";
constexpr const char* kPdfMiddleDot = " \u00b7 ";

ToolField field(const char* id, std::optional<std::string> label, ToolFieldKind kind) {
    ToolField made;
    made.id = id;
    made.label = std::move(label);
    made.kind = std::move(kind);
    return made;
}

Result<std::shared_ptr<PdfDocument>, FileWorkError> notPdf(const fs::path& file) {
    return FileWorkError(FileToolError::unreadable(file, FileNoun::Kind::pdf));
}

struct Compressed {
    fs::path source;
    std::optional<fs::path> output;
    std::int64_t before = 0;
    std::int64_t after = 0;
};

// What split, extract and images come to: how many pages or images in which outputs.
struct Written {
    fs::path output;
    std::int64_t count = 0;
};

FileReport counted(const PdfTool::Operation& operation, const FileBatchResult<Written>& batch) {
    if (batch.values.empty()) return FileReport::sizes(FileNoun{FileNoun::Kind::file}, {}, {}, batch.failures);
    std::int64_t total = 0;
    std::int64_t size = 0;
    std::vector<fs::path> outputs;
    for (const Written& written : batch.values) {
        total += written.count;
        size += FileOutputs::size(written.output);
        outputs.push_back(written.output);
    }
    std::string noun;
    std::vector<std::string> lines;
    if (operation.kind == PdfTool::Operation::Kind::images) {
        noun = ImageFormats::displayName(operation.format) + (total == 1 ? "" : "s");
        if (total >= 2) lines.push_back("At 144 dpi, in a folder beside the original.");
        if (total == 1) lines.push_back("At 144 dpi.");
    } else {
        noun = total == 1 ? "page" : "pages";
        if (operation.kind == PdfTool::Operation::Kind::split)
            lines.push_back("One PDF per page, in a folder beside the original.");
    }
    for (const FileBatchFailure& failure : batch.failures) lines.push_back(failure.message);
    FileReport report;
    // The count in the person's locale, as FileNoun writes it, with the noun of this report.
    const std::string number = FileNoun{FileNoun::Kind::page}.count(total);
    report.headline = number.substr(0, number.rfind(' ')) + " " + noun + kPdfMiddleDot + fileSizeText(size);
    report.tone = batch.failures.empty() ? Tone::Positive : Tone::Warning;
    report.detail = FileReport::lines(lines);
    report.outputs = std::move(outputs);
    return report;
}

}  // namespace

PdfTool::PdfTool(const Ports& ports)
    : m_processing(std::make_shared<const PdfProcessing>(ports.engine, ports.codec)),
      m_background(ports.background),
      // The codec outlives the tool; the processing below only reads its types while this runs.
      m_descriptor(declaration(
          ImageProcessing(std::shared_ptr<const ImageCodec>(std::shared_ptr<const ImageCodec>(), &ports.codec))
              .readableTypes())) {}

ToolDescriptor PdfTool::declaration(const std::vector<std::string>& imageTypes) {
    ToolDescriptor descriptor;
    descriptor.id = "tool.pdf";
    descriptor.title = "PDF";
    descriptor.icon = "doc.richtext";
    descriptor.summary = "Merge, compress, split and convert PDFs";
    descriptor.category = ToolCategory::pdf;
    descriptor.live = false;
    descriptor.remembersInputs = true;

    std::vector<std::string> fileTypes = {kPdfToolType};
    fileTypes.insert(fileTypes.end(), imageTypes.begin(), imageTypes.end());
    ToolField files = field("files", std::nullopt, {ToolFieldKind::File{fileTypes, true}});
    files.placeholder = "Drop PDFs or images, or";
    ToolField pages = field("pages", "Pages to extract", {ToolFieldKind::Text{}});
    pages.placeholder = "1\u20133, 7";
    ToolField format =
        field("imageFormat", "Save pages as", {ToolFieldKind::Choice{{{"png", "PNG"}, {"jpeg", "JPEG"}}}});
    format.defaultValue = ToolValue::choice("png");
    descriptor.fields = {std::move(files), std::move(pages), std::move(format)};

    const auto button = [](const char* id, const char* title) {
        return ToolActionSpec{id, title, std::nullopt, VeskAction::Role::Default, std::nullopt, std::nullopt};
    };
    descriptor.actions = {button("merge", "Merge"), button("compress", "Compress"), button("split", "Split"),
                          button("extract", "Extract"), button("images", "To Images")};
    const std::vector<std::string> pdf = {kPdfToolType};
    descriptor.dropActions = {
        {"merge", "Merge", "doc.on.doc", pdf, 2},
        {"compress", "Compress", "arrow.down.right.and.arrow.up.left", pdf, 1},
        {"split", "Split", "scissors", pdf, 1},
        {"images", "To Images", "photo.on.rectangle", pdf, 1},
        {"fromImages", "To PDF", "doc.richtext", imageTypes, 1},
    };
    return descriptor;
}

std::optional<PdfTool::Operation> PdfTool::operation(std::string_view action, const ToolValues& values) {
    using Kind = Operation::Kind;
    if (action == "merge") return Operation{Kind::merge, {}, ImageFormat::png};
    if (action == "compress") return Operation{Kind::compress, {}, ImageFormat::png};
    if (action == "split") return Operation{Kind::split, {}, ImageFormat::png};
    if (action == "extract") {
        const ToolValue* pages = values.find("pages");
        const auto* text = pages ? pages->as<ToolValue::Text>() : nullptr;
        return Operation{Kind::extract, text ? text->text.str() : std::string(), ImageFormat::png};
    }
    if (action == "images") {
        ImageFormat format = ImageFormat::png;
        if (const ToolValue* chosen = values.find("imageFormat"))
            if (const auto* choice = chosen->as<ToolValue::Choice>())
                format = ImageFormats::fromRawValue(choice->option).value_or(ImageFormat::png);
        return Operation{Kind::images, {}, format};
    }
    return std::nullopt;
}

FileReport PdfTool::merge(const PdfProcessing& processing, const std::vector<fs::path>& files,
                          const RunContext& context) {
    const std::size_t pdfs = static_cast<std::size_t>(std::count_if(files.begin(), files.end(), PdfProcessing::isPDF));
    if (files.empty() || (files.size() == 1 && pdfs == 1)) {
        FileReport report;
        report.headline = "Add another PDF to merge with";
        report.tone = Tone::Neutral;
        report.detail = "Drop two or more PDFs or images, in the order you want the pages.";
        return report;
    }
    const char* suffix = pdfs == files.size() ? "merged" : files.size() == 1 ? "converted" : "combined";
    const fs::path output = FileOutputs::file(files.front(), suffix, "pdf");
    const FileBatch::FileProgress progress = [&context](double share) {
        context.report({std::clamp(share * 0.8, 0.0, 1.0), std::string("Page by page")});
    };
    const Result<std::int64_t, FileWorkError> pages = processing.merge(files, output, progress, context.cancel);
    // The processing removes what it claimed; a name it could not claim is someone else's.
    if (!pages.ok()) return FileReport::failure(pages.error(), files.front());
    std::vector<std::string> lines;
    if (files.size() > 1)
        lines.push_back("From " + FileNoun::describing(files).count(static_cast<std::int64_t>(files.size())) +
                        ", in the order you dropped them.");
    FileReport report;
    report.headline =
        FileNoun{FileNoun::Kind::page}.count(*pages) + kPdfMiddleDot + fileSizeText(FileOutputs::size(output));
    report.tone = Tone::Positive;
    report.detail = FileReport::lines(lines);
    report.outputs = {output};
    return report;
}

Result<FileReport, ToolError> PdfTool::perform(const PdfProcessing& processing, const Operation& operation,
                                               const std::vector<fs::path>& files, const RunContext& context) {
    using Kind = Operation::Kind;
    if (operation.kind == Kind::merge) return merge(processing, files, context);
    if (operation.kind == Kind::compress) {
        const auto batch = FileBatch::run<Compressed>(
            files, context, [&processing](const fs::path& file) -> Result<Compressed, FileWorkError> {
                if (!PdfProcessing::isPDF(file)) return notPdf(file).error();
                const fs::path output = FileOutputs::file(file, "compressed", file.extension().string().substr(1));
                Result<std::optional<std::int64_t>, FileWorkError> size = processing.compress(file, output);
                if (!size.ok()) return size.error();
                return Compressed{file, *size ? std::optional<fs::path>(output) : std::nullopt, FileOutputs::size(file),
                                  size->value_or(0)};
            });
        if (!batch.ok()) return batch.error();
        std::vector<FileReport::Made> made;
        std::vector<FileReport::Skip> skipped;
        for (const Compressed& value : batch->values) {
            if (value.output) {
                made.push_back({value.source, *value.output, value.before, value.after});
                continue;
            }
            skipped.push_back({value.source, "Already as small as it gets",
                               "\u201c" + value.source.filename().string() +
                                   "\u201d is already as small as it gets, so nothing new was saved."});
        }
        return FileReport::ending(FileReport::sizes(FileNoun{FileNoun::Kind::pdf}, made, skipped, batch->failures),
                                  batch->cancelled);
    }
    const auto batch = FileBatch::runEach<Written>(
        files, context,
        [&](const fs::path& file, const FileBatch::FileProgress& progress) -> Result<Written, FileWorkError> {
            if (!PdfProcessing::isPDF(file)) return notPdf(file).error();
            if (operation.kind == Kind::split) {
                Result<PdfProcessing::Split, FileWorkError> split = processing.split(file, progress, context.cancel);
                if (!split.ok()) return split.error();
                return Written{split->folder, static_cast<std::int64_t>(split->pages.size())};
            }
            if (operation.kind == Kind::extract) {
                Result<std::shared_ptr<PdfDocument>, FileWorkError> opened = processing.open(file);
                if (!opened.ok()) return opened.error();
                const auto pages = PdfPages::parse(operation.pages, (*opened)->pageCount());
                if (!pages.ok()) return FileWorkError(ToolError::failed(pages.error().sentence()));
                Result<fs::path, FileWorkError> output = processing.extract(file, *pages);
                if (!output.ok()) return output.error();
                return Written{*output, static_cast<std::int64_t>(pages->size())};
            }
            Result<PdfProcessing::Images, FileWorkError> images =
                processing.images(file, operation.format, kImageScale, progress, context.cancel);
            if (!images.ok()) return images.error();
            return Written{images->output, images->count};
        });
    if (!batch.ok()) return batch.error();
    return FileReport::ending(counted(operation, *batch), batch->cancelled);
}

void PdfTool::run(const std::string& action, const ToolValues& values, const RunContext& context, RunDone done) {
    const std::vector<fs::path> files = ToolFilePaths::fromForm(values);
    if (files.empty()) {
        done(ToolError::failed(kNoPdfFiles));
        return;
    }
    const std::optional<Operation> chosen = operation(action, values);
    if (!chosen) {
        done(ToolError::unsupported());
        return;
    }
    using Answer = Result<std::vector<ToolBlock>, ToolError>;
    auto work = [processing = m_processing, files, operation = *chosen, context]() -> Answer {
        Result<FileReport, ToolError> report = perform(*processing, operation, files, context);
        if (!report.ok()) return report.error();
        return report->blocks();
    };
    m_background.run([work = std::move(work), done = std::move(done)]() mutable -> BackgroundWork::FollowUp {
        Answer answer = work();
        return [done = std::move(done), answer = std::move(answer)]() mutable { done(std::move(answer)); };
    });
}

void PdfTool::performDrop(const std::string& action, const std::vector<std::string>& files, const RunContext& context,
                          DropDone done) {
    const std::optional<Operation> chosen = operation(action == "fromImages" ? "merge" : action, ToolValues{});
    if (!chosen) {
        done(ToolError::unsupported());
        return;
    }
    using Answer = Result<ToolResult, ToolError>;
    auto work = [processing = m_processing, paths = ToolFilePaths::local(files), operation = *chosen,
                 context]() -> Answer {
        Result<FileReport, ToolError> report = perform(*processing, operation, paths, context);
        if (!report.ok()) return report.error();
        return report->result();
    };
    m_background.run([work = std::move(work), done = std::move(done)]() mutable -> BackgroundWork::FollowUp {
        Answer answer = work();
        return [done = std::move(done), answer = std::move(answer)]() mutable { done(std::move(answer)); };
    });
}

}  // namespace nimbril
