#include "app/gallery/file_scenarios.h"

#include "app/base/file_url.h"
#include "app/design/formatting.h"
#include "app/gallery/gallery_samples.h"
#include "app/gallery/tool_scene.h"
#include "app/notch/drop/drop_session.h"
#include "app/notch/notch_view_model.h"
#include "app/platform/files/atomic_file.h"
#include "app/tools/builtin_tools.h"
#include "app/tools/file_noun.h"
#include "app/tools/files/file_batch.h"
#include "app/tools/files/file_outputs.h"
#include "app/tools/files/file_tool_error.h"
#include "app/tools/image/image_processing.h"
#include "app/tools/image/image_tool.h"
#include "app/tools/pdf/pdf_pages.h"
#include "app/tools/pdf/pdf_processing.h"
#include "app/tools/pdf/pdf_tool.h"
#include "app/tools/tool_session.h"

namespace nimbril::FileScenarios {
namespace {

namespace fs = std::filesystem;
using Samples = std::shared_ptr<const GallerySamples>;
using Step = std::function<void(ToolSession&)>;

std::vector<std::string> addresses(const std::vector<fs::path>& files) {
    std::vector<std::string> urls;
    for (const fs::path& file : files) urls.push_back(fileAddressOf(file));
    return urls;
}

// Writes values over the ones the session started with.
void write(ToolSession& session, std::map<std::string, ToolValue> values) {
    ToolValues all = session.values();
    for (auto& [id, value] : values) all.values[id] = std::move(value);
    session.setValues(std::move(all));
}

void status(ToolSession& session, const std::string& text) {
    session.setBlocks({ToolBlock::status(text, Tone::Critical)});
}

// How the video and PDF tools report files they made: "4 pages · 1.2 MB".
FileReport outputs(std::int64_t count, const std::string& unit, const std::string& units, std::vector<fs::path> made,
                   const std::vector<std::string>& notes) {
    if (made.empty()) return FileReport::sizes(FileNoun{FileNoun::Kind::file}, {}, {}, {});
    std::int64_t total = 0;
    for (const fs::path& file : made) total += FileOutputs::size(file);
    FileReport report;
    report.headline = std::to_string(count) + " " + (count == 1 ? unit : units) + " · " + fileSizeText(total);
    report.tone = Tone::Positive;
    report.detail = FileReport::lines(notes);
    report.outputs = std::move(made);
    return report;
}

Scenario toolStep(std::string name, std::string tool, Step step) {
    Scenario scene = toolScene(std::move(name), tray(), std::move(tool));
    scene.configureTool = std::move(step);
    return scene;
}

std::vector<Scenario> imageScenes(const Samples& samples) {
    std::vector<Scenario> list;
    list.push_back(toolScene("F10-image-empty", tray(), "tool.image"));
    list.push_back(toolStep("F11-image-converted", "tool.image", [samples](ToolSession& session) {
        const auto files = samples->copies(GallerySamples::photoSet(), "F11");
        write(session, {{"files", ToolValue::files(addresses(files))}, {"size", ToolValue::choice("50")}});
        const ImageJob job = ImageTool::job(session.values());
        session.setBlocks(samples->convert(files, job).blocks());
        session.setPreview(samples->estimate(files, job));
    }));
    list.push_back(toolStep("F12-image-info", "tool.image", [samples](ToolSession& session) {
        const auto photo = samples->copies(GallerySamples::photoSet(), "F12").front();
        write(session, {{"files", ToolValue::files({fileAddressOf(photo)})},
                        {"format", ToolValue::choice("same")},
                        {"strip", ToolValue::flag(true)}});
        auto info = ImageProcessing(samples->codec()).info(photo);
        if (info.ok())
            session.setBlocks(ImageTool::infoBlocks({info.value()}, {}));
        else
            status(session, fileErrorMessage(info.error(), photo, std::nullopt));
    }));
    list.push_back(toolStep("F13-image-partial-failure", "tool.image", [samples](ToolSession& session) {
        const auto photos = samples->copies(GallerySamples::photoSet(), "F13");
        const fs::path notes = photos.front().parent_path() / "Notes.jpg";
        (void)writeFileAtomically(notes, "not really a picture", 0600);
        const std::vector<fs::path> files = {photos[0], photos[1], notes};
        write(session, {{"files", ToolValue::files(addresses(files))}, {"format", ToolValue::choice("heic")}});
        session.setBlocks(samples->convert(files, ImageTool::job(session.values())).blocks());
    }));
    list.push_back(toolStep("F14-image-disk-full", "tool.image", [samples](ToolSession& session) {
        write(session, {{"files", ToolValue::files(addresses(samples->copies(GallerySamples::photoSet(), "F14")))}});
        status(session, FileToolError::diskFull().description());
    }));
    list.push_back(toolStep("F15-image-already-small", "tool.image", [samples](ToolSession& session) {
        const auto logo = samples->copies({GallerySamples::kLogo}, "F15");
        write(session, {{"files", ToolValue::files(addresses(logo))}, {"format", ToolValue::choice("same")}});
        session.setBlocks(samples->convert(logo, ImageTool::dropJob("compress").value_or(ImageJob{})).blocks());
    }));
    list.push_back(toolStep("F16-image-many-files", "tool.image", [samples](ToolSession& session) {
        const auto many = samples->manyImages("F16", 9);
        write(session, {{"files", ToolValue::files(addresses(many))},
                        {"format", ToolValue::choice("heic")},
                        {"size", ToolValue::choice("1920")}});
        session.setRunning(true);
        session.setProgress(ToolProgress{0.44, FileBatch::progressLabel(many[4], 4, 9)});
    }));
    return list;
}

std::vector<Scenario> videoScenes(const Samples& samples) {
    std::vector<Scenario> list;
    list.push_back(toolStep("F20-video-running", "tool.video", [samples](ToolSession& session) {
        const auto videos = samples->videos("F20");
        write(session, {{"files", ToolValue::files(addresses(videos))}});
        session.setRunning(true);
        session.setProgress(ToolProgress{0.46, FileBatch::progressLabel(videos[0], 0, 2)});
    }));
    list.push_back(toolStep("F21-video-compressed", "tool.video", [samples](ToolSession& session) {
        const auto videos = samples->videos("F21");
        write(session, {{"files", ToolValue::files(addresses(videos))}});
        session.setBlocks(GallerySamples::compressedVideos(videos).blocks());
    }));
    list.push_back(toolStep("F22-video-gif", "tool.video", [samples](ToolSession& session) {
        auto folder = samples->workspace("F22");
        if (!folder.ok()) return status(session, folder.error());
        const fs::path video = folder.value() / "Screen Recording 2026-09-25 at 10.02.mov";
        GallerySamples::sparse(video, 38);
        write(session, {{"files", ToolValue::files({fileAddressOf(video)})}, {"gifWidth", ToolValue::choice("640")}});
        const fs::path gif = FileOutputs::file(video, "animated", "gif");
        std::vector<fs::path> made;
        if (GallerySamples::sparse(gif, 4.8)) made.push_back(gif);
        const std::string note = "First " + Formatting::duration(20, Formatting::Density::regular) + " of " +
                                 Formatting::duration(48, Formatting::Density::regular) + ".";
        session.setBlocks(outputs(1, "GIF", "GIFs", made, {note}).blocks());
    }));
    list.push_back(toolStep("F23-video-export-failed", "tool.video", [samples](ToolSession& session) {
        const auto video = samples->videos("F23").front();
        write(session, {{"files", ToolValue::files({fileAddressOf(video)})}});
        status(session,
               FileToolError::exportFailed(video, "Its format doesn’t allow that. Try another preset.").description());
    }));
    return list;
}

std::vector<Scenario> pdfScenes(const Samples& samples, const PdfEngine& pdf) {
    const auto processing = std::make_shared<const PdfProcessing>(pdf, *samples->codec());
    // Keeps the codec the processing reads alive as long as the scenes.
    const auto hold = [samples, processing](auto step) {
        return [samples, processing, step](ToolSession& session) { step(*processing, session); };
    };
    std::vector<Scenario> list;
    list.push_back(
        toolStep("F30-pdf-merged", "tool.pdf", hold([samples](const PdfProcessing& pdfs, ToolSession& session) {
                     const auto copies = samples->copies(GallerySamples::documentSet(), "F30");
                     write(session, {{"files", ToolValue::files(addresses(copies))}});
                     session.setBlocks(PdfTool::merge(pdfs, copies, RunContext{}).blocks());
                 })));
    list.push_back(
        toolStep("F31-pdf-compressed", "tool.pdf", hold([samples](const PdfProcessing& pdfs, ToolSession& session) {
                     const auto scan = samples->copies({GallerySamples::kScan}, "F31").front();
                     write(session, {{"files", ToolValue::files({fileAddressOf(scan)})}});
                     const fs::path output = FileOutputs::file(scan, "compressed", "pdf");
                     const std::int64_t before = FileOutputs::size(scan);
                     std::vector<FileReport::Made> made;
                     if (auto after = pdfs.compress(scan, output); after.ok() && after.value())
                         made.push_back({scan, output, before, *after.value()});
                     session.setBlocks(FileReport::sizes(FileNoun{FileNoun::Kind::pdf}, made, {}, {}).blocks());
                 })));
    list.push_back(toolStep(
        "F32-pdf-extracted", "tool.pdf", hold([samples](const PdfProcessing& pdfs, ToolSession& session) {
            const auto report = samples->copies(GallerySamples::documentSet(), "F32").front();
            const std::string range = "2–4, 6";
            write(session, {{"files", ToolValue::files({fileAddressOf(report)})}, {"pages", ToolValue::text(range)}});
            auto pages = PdfPages::parse(range, 6);
            if (!pages.ok()) return status(session, pages.error().sentence());
            auto extracted = pdfs.extract(report, pages.value());
            if (!extracted.ok()) return status(session, fileErrorMessage(extracted.error(), report, std::nullopt));
            session.setBlocks(
                outputs(std::int64_t(pages.value().size()), "page", "pages", {extracted.value()}, {}).blocks());
        })));
    list.push_back(
        toolStep("F35-pdf-split", "tool.pdf", hold([samples](const PdfProcessing& pdfs, ToolSession& session) {
                     const auto report = samples->copies(GallerySamples::documentSet(), "F35").front();
                     write(session, {{"files", ToolValue::files({fileAddressOf(report)})}});
                     auto split = pdfs.split(report, {});
                     if (!split.ok()) return status(session, fileErrorMessage(split.error(), report, std::nullopt));
                     session.setBlocks(
                         outputs(std::int64_t(split.value().pages.size()), "page", "pages", {split.value().folder}, {})
                             .blocks());
                 })));
    list.push_back(toolStep("F33-pdf-locked", "tool.pdf", [samples](ToolSession& session) {
        const auto contract = samples->copies(GallerySamples::documentSet(), "F33")[2];
        write(session, {{"files", ToolValue::files({fileAddressOf(contract)})}});
        status(session, FileToolError::locked(contract).description());
    }));
    list.push_back(toolStep("F34-pdf-bad-range", "tool.pdf", [samples](ToolSession& session) {
        const auto report = samples->copies(GallerySamples::documentSet(), "F34").front();
        write(session, {{"files", ToolValue::files({fileAddressOf(report)})}, {"pages", ToolValue::text("4-9")}});
        status(session, PageRangeError::outOfRange(9, 6).sentence());
    }));
    return list;
}

// The declaration of a built-in file tool and one of its drop actions by position.
DropSession::Run run(const std::string& tool, std::size_t action, std::vector<std::string> files) {
    for (ToolDescriptor& descriptor : BuiltinTools::descriptors())
        if (descriptor.id == tool && action < descriptor.dropActions.size()) {
            ToolDropAction chosen = descriptor.dropActions[action];
            return {std::move(descriptor), std::move(chosen), std::move(files)};
        }
    return {};
}

struct DropState {
    std::vector<std::string> files;
    DropSession::Phase phase = DropSession::Phase::offering;
    std::optional<DropSession::Run> run;
    std::optional<ToolProgress> progress;
    std::optional<std::string> targeted;
    std::optional<ToolResult> result;
};

Scenario dropStep(std::string name, std::function<DropState()> state) {
    Scenario scene = toolScene(std::move(name), tray(), std::nullopt);
    scene.configureModel = [state = std::move(state)](NotchViewModel& model) {
        DropState wanted = state();
        DropSession& drop = model.drop();
        drop.setFiles(wanted.files);
        if (wanted.result)
            drop.setFinished(*wanted.result);
        else
            drop.setPhase(wanted.phase);
        drop.setRun(wanted.run);
        drop.setProgress(wanted.progress);
        drop.setTargetedID(wanted.targeted);
    };
    return scene;
}

std::vector<std::string> urls(const std::vector<std::string>& paths) {
    std::vector<std::string> out;
    for (const std::string& path : paths) out.push_back(fileAddressOf(path));
    return out;
}

std::vector<Scenario> dropScenes(const Samples& samples, const PdfEngine& pdf) {
    using Phase = DropSession::Phase;
    const auto dragged = urls(GallerySamples::draggedImages());
    const auto documents = urls({"/home/me/Documents/Q3 Report.pdf", "/home/me/Documents/Appendix A.pdf",
                                 "/home/me/Documents/Signed contract.pdf"});
    std::vector<Scenario> list;
    list.push_back(dropStep("F50-drop-images", [dragged] { return DropState{dragged}; }));
    list.push_back(dropStep("F51-drop-images-targeted", [dragged] {
        return DropState{dragged, Phase::offering, std::nullopt, std::nullopt, "tool.image#jpeg"};
    }));
    list.push_back(dropStep("F52-drop-video", [] {
        return DropState{urls({"/home/me/Movies/Product demo.mov"}), Phase::offering, std::nullopt, std::nullopt,
                         "tool.video#gif"};
    }));
    list.push_back(dropStep("F53-drop-pdfs-open-in", [documents] {
        return DropState{documents, Phase::offering, std::nullopt, std::nullopt, "open:tool.pdf"};
    }));
    list.push_back(
        dropStep("F54-drop-one-pdf", [] { return DropState{urls({"/home/me/Downloads/Lease agreement.pdf"})}; }));
    list.push_back(dropStep("F55-drop-running", [samples] {
        const auto videos = samples->videos("F55");
        const auto files = addresses(videos);
        return DropState{files, Phase::running, run("tool.video", 0, files),
                         ToolProgress{0.62, FileBatch::progressLabel(videos[1], 1, 2)}};
    }));
    list.push_back(dropStep("F56-drop-finished", [samples] {
        const auto copies = samples->copies(GallerySamples::photoSet(), "F56");
        const auto files = addresses(copies);
        DropState state{files, Phase::finished, run("tool.image", 0, files)};
        state.result = samples->convert(copies, ImageTool::dropJob("jpeg").value_or(ImageJob{})).result();
        return state;
    }));
    list.push_back(
        dropStep("F57-drop-nothing", [] { return DropState{urls({"/home/me/Downloads/Design assets.zip"})}; }));
    list.push_back(dropStep("F58-drop-failed", [samples] {
        const auto files = addresses(samples->videos("F58"));
        DropState state{files, Phase::finished, run("tool.video", 0, files)};
        state.result =
            ToolResult{FileToolError::diskFull().description(), {}, std::nullopt, Tone::Critical, std::nullopt};
        return state;
    }));
    list.push_back(dropStep("F59-drop-already-small", [samples] {
        const std::vector<std::string> files = {
            fileAddressOf(samples->copies(GallerySamples::documentSet(), "F59")[1])};
        DropState state{files, Phase::finished, run("tool.pdf", 1, files)};
        state.result = ToolResult{"Already as small as it gets", {}, std::nullopt, Tone::Neutral, std::nullopt};
        return state;
    }));
    list.push_back(dropStep("F60-drop-mixed", [dragged] {
        return DropState{{dragged.front(), fileAddressOf("/home/me/Documents/Q3 Report.pdf")}};
    }));
    const auto processing = std::make_shared<const PdfProcessing>(pdf, *samples->codec());
    list.push_back(dropStep("F61-drop-pdfs-merged", [samples, processing] {
        const auto copies = samples->copies(GallerySamples::documentSet(), "F61");
        const auto files = addresses(copies);
        DropState state{files, Phase::finished, run("tool.pdf", 0, files)};
        state.result = PdfTool::merge(*processing, copies, RunContext{}).result();
        return state;
    }));
    return list;
}

}  // namespace

const std::vector<std::string>& tray() {
    static const std::vector<std::string> tools = {"tool.image", "tool.video", "tool.pdf"};
    return tools;
}

std::vector<Scenario> build(std::shared_ptr<const GallerySamples> samples, const PdfEngine& pdf) {
    std::vector<Scenario> list = imageScenes(samples);
    for (auto* family : {&videoScenes})
        for (Scenario& scene : (*family)(samples)) list.push_back(std::move(scene));
    for (Scenario& scene : pdfScenes(samples, pdf)) list.push_back(std::move(scene));
    for (Scenario& scene : dropScenes(samples, pdf)) list.push_back(std::move(scene));
    return list;
}

}  // namespace nimbril::FileScenarios
