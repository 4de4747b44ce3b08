// The PDF, video, image and QR tools in the running application: AppRoot over the application's
// own Linux platform on an X server of the test's, with the real qpdf, poppler, libvips (in the
// modules the program loads on first use), ffprobe and ffmpeg.

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>

#include "app/app/app_root.h"
#include "app/app/linux_platform.h"
#include "app/base/file_url.h"
#include "app/notch/qt_notch_sites.h"
#include "app/render/controls/file_thumbnails.h"
#include "app/render/qml_module.h"
#include "app/platform/pdf/qpdf_pdf_engine.h"
#include "app/platform/process/process_environment.h"
#include "app/platform/process/qt_process_runner.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "app/sources/source_host.h"
#include "app/tools/tool_registry.h"
#include "app/tools/tool_sessions.h"
#include "app/tools/video/video_processing.h"
#include "tests/platform/file_tools/pdf_fixtures.h"
#include "tests/platform/x11/qt_on_xvfb.h"
#include "tests/support/log_capture.h"
#include "tests/support/qt_event_loop.h"
#include "tests/support/temp_folder.h"
#include "tests/support/warning_pictures.h"
#include "tests/app/program_modules.h"
#include "tests/app/running_app_fixture.h"

namespace nimbril::testing {
namespace file_tools_xvfb_test {

namespace fs = std::filesystem;

class FileToolsAppTest : public RunningAppTest {};

// A picture of grain that compresses poorly, so that a cut leaves most of its rows missing.
void writeGrain(const fs::path& file, const char* format) {
    QImage image(1200, 800, QImage::Format_RGB888);
    std::uint32_t seed = 7;
    for (int y = 0; y < image.height(); ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < image.width() * 3; ++x) row[x] = uchar((seed = seed * 1103515245u + 12345u) >> 24);
    }
    ASSERT_TRUE(image.save(QString::fromStdString(file.string()), format, 90));
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A PNG and a JPEG of which only the first 40% is there: converting either, through the image
// tool's page or a drop, says the picture is damaged and writes nothing (a cut PNG used to convert
// with its lower part the top repeated); reading its QR code says so too; its thumbnail is the
// file's icon, not half a picture; and each file's reading is one line of the log, none of them
// outside a reading.
TEST_F(FileToolsAppTest, ACutShortPictureIsNeverConvertedReadOrDrawnAsWhole) {
    const fs::path files = temp / "files";
    fs::create_directories(files);
    for (const auto& [name, format] : {std::pair{"whole.png", "PNG"}, std::pair{"whole.jpg", "JPEG"}}) {
        ASSERT_NO_FATAL_FAILURE(writeGrain(files / name, format));
        const std::string bytes = readText(files / name);
        writeText(files / (std::string("cut") + fs::path(name).extension().string()),
                  bytes.substr(0, bytes.size() * 2 / 5));
    }
    const LogCapture log;
    for (const char* name : {"cut.png", "cut.jpg"}) {
        SCOPED_TRACE(name);
        const std::string damaged = std::string("\u201c") + name + "\u201d is damaged or incomplete";
        const std::vector<std::string> cut = {fileAddressOf(files / name)};
        root->sourceHost().onOpenTool("tool.image", ToolInput::files(cut));
        std::shared_ptr<ToolSession> session;
        ASSERT_TRUE(runEvents(20, [&] { return (session = root->toolSessions().find("tool.image")) != nullptr; }));
        session->start("convert");
        ASSERT_TRUE(runEvents(60, [&] { return !session->isRunning() && !session->blocks().empty(); }));
        const auto* status = std::get_if<ToolBlock::Status>(&session->blocks().front().value);
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->text, damaged + ", so nothing was made from it.");
        EXPECT_EQ(status->tone, Tone::Critical);

        std::optional<Result<ToolResult, ToolError>> dropped;
        root->tools()
            .tool("tool.image")
            ->performDrop("half", cut, RunContext{},
                          [&](Result<ToolResult, ToolError> got) { dropped = std::move(got); });
        ASSERT_TRUE(runEvents(60, [&] { return dropped.has_value(); }));
        ASSERT_TRUE(dropped->ok()) << dropped->error().description();
        EXPECT_EQ((*dropped)->message, damaged + ", so nothing was made from it.");
        EXPECT_EQ((*dropped)->tone, Tone::Critical);
        EXPECT_TRUE((*dropped)->outputs.empty());

        root->sourceHost().onOpenTool("tool.qr", ToolInput::files(cut));
        std::shared_ptr<ToolSession> qr;
        ASSERT_TRUE(runEvents(20, [&] { return (qr = root->toolSessions().find("tool.qr")) != nullptr; }));
        ASSERT_TRUE(runEvents(30, [&] { return !qr->isRunning() && !qr->blocks().empty(); }));
        const auto* read = std::get_if<ToolBlock::Status>(&qr->blocks().front().value);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->text, damaged + ", so it wasn\u2019t searched for a code");
        EXPECT_EQ(read->tone, Tone::Critical);

        ASSERT_NE(QmlModule::services().thumbnails, nullptr);
        EXPECT_FALSE(QmlModule::services().thumbnails->picture(files / name, 34).has_value()) << "the icon shows";
    }
    for (const char* name : {"whole.png", "whole.jpg"})
        EXPECT_TRUE(QmlModule::services().thumbnails->picture(files / name, 34).has_value()) << name;
    EXPECT_EQ(namesIn(files), (std::vector<std::string>{"cut.jpg", "cut.png", "whole.jpg", "whole.png"}))
        << "nothing was written beside them";
    for (const char* name : {"cut.png", "cut.jpg"}) {
        std::size_t lines = 0;
        for (const std::string& line : log.messages(LogLevel::Warning, "The image library warned"))
            lines += line.find((files / name).string() + ";") != std::string::npos;
        EXPECT_EQ(lines, 1u) << name << ": " << ::testing::PrintToString(log.messages(LogLevel::Warning));
    }
    EXPECT_TRUE(log.messages(LogLevel::Warning, "The image library warned outside").empty())
        << ::testing::PrintToString(log.messages(LogLevel::Warning));
}

// The blocks of the image tool's page once its run of `action` over the file has ended.
std::vector<ToolBlock> ranOnPage(AppRoot& root, const fs::path& file, const std::string& action) {
    root.sourceHost().onOpenTool("tool.image", ToolInput::files({fileAddressOf(file)}));
    // The page shows the file before it is run.
    std::shared_ptr<ToolSession> session;
    const std::vector<std::string> files = {fileAddressOf(file)};
    if (!runEvents(20, [&] {
            session = root.toolSessions().find("tool.image");
            return session && session->values().allFiles() == files;
        }))
        return {};
    session->start(action);
    if (!runEvents(60, [&] { return !session->isRunning() && !session->blocks().empty(); })) return {};
    return session->blocks();
}

// The running QR tool's answer for these form values.
std::vector<ToolBlock> qrAnswer(AppRoot& root, std::initializer_list<std::pair<const std::string, ToolValue>> form) {
    ToolValues values;
    for (const auto& [id, value] : form) values.values.emplace(id, value);
    std::optional<Result<std::vector<ToolBlock>, ToolError>> answer;
    root.tools().tool("tool.qr")->run("make", values, RunContext{},
                                      [&](Result<std::vector<ToolBlock>, ToolError> got) { answer = std::move(got); });
    if (!runEvents(60, [&] { return answer.has_value(); }) || !answer->ok()) return {};
    return std::move(*answer).value();
}

Result<ToolResult, ToolError> dropped(AppRoot& root, const std::string& tool, const std::string& action,
                                      const fs::path& file) {
    std::optional<Result<ToolResult, ToolError>> answer;
    root.tools().tool(tool)->performDrop(action, {fileAddressOf(file)}, RunContext{},
                                         [&](Result<ToolResult, ToolError> got) { answer = std::move(got); });
    if (!runEvents(60, [&] { return answer.has_value(); })) return ToolError::failed("no answer");
    return std::move(*answer);
}

// A JPEG with a stray byte before a table and a PNG with a text chunk of a wrong checksum, made
// from a QR code's picture: their loaders warn, yet every pixel is there, so the image tool
// converts and halves them as it does the clean pictures, the PDF tool makes the same page of
// them, the QR tool finds the code in them, and their thumbnails are the clean ones'.
TEST_F(FileToolsAppTest, AWholePictureItsLoaderWarnsAboutIsConvertedReadAndDrawnAsItsCleanOne) {
    const fs::path files = temp / "files";
    fs::create_directories(files);
    const std::string text = "https://example.com/menu";
    const auto made = qrAnswer(*root, {{"text", ToolValue::text(text)}});
    ASSERT_FALSE(made.empty());
    const auto* code = made.front().as<ToolBlock::Image>();
    ASSERT_NE(code, nullptr);
    const auto codeFile = localPathOf(code->url);
    ASSERT_TRUE(codeFile);
    fs::copy_file(*codeFile, files / "clean.png");
    ASSERT_TRUE(QImage(QString::fromStdString((files / "clean.png").string()))
                    .save(QString::fromStdString((files / "clean.jpg").string()), "JPEG", 90));
    writeText(files / "warns.png", withBadTextChecksum(readText(files / "clean.png")));
    writeText(files / "warns.jpg", withStrayByteBeforeTable(readText(files / "clean.jpg")));
    const auto picture = [](const fs::path& file) { return QImage(QString::fromStdString(file.string())); };
    ASSERT_FALSE(picture(files / "clean.jpg").isNull());

    for (const char* kind : {"jpg", "png"}) {
        SCOPED_TRACE(kind);
        const fs::path clean = files / (std::string("clean.") + kind);
        const fs::path warns = files / (std::string("warns.") + kind);

        // Run on the tool's page with the page's own choices (a JPEG is kept a JPEG, compressed).
        const auto converted = ranOnPage(*root, warns, "convert");
        ASSERT_FALSE(converted.empty());
        const auto* status = converted.front().as<ToolBlock::Status>();
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->tone, Tone::Positive) << status->text;
        snapshot(std::string("whole picture that warns, ") + kind);
        const auto cleanConverted = ranOnPage(*root, clean, "convert");
        ASSERT_FALSE(cleanConverted.empty());
        std::vector<fs::path> outputs[2];
        for (const auto& entry : fs::directory_iterator(files)) {
            const std::string name = entry.path().filename().string();
            if (name.find(" (") != std::string::npos)
                outputs[name.starts_with("warns") ? 1 : 0].push_back(entry.path());
        }
        ASSERT_EQ(outputs[0].size(), 1u) << ::testing::PrintToString(namesIn(files));
        ASSERT_EQ(outputs[1].size(), 1u);
        EXPECT_EQ(picture(outputs[1].front()), picture(outputs[0].front()));
        EXPECT_FALSE(picture(outputs[1].front()).isNull());

        // Halved on a drop.
        const auto halved = dropped(*root, "tool.image", "half", warns);
        const auto cleanHalved = dropped(*root, "tool.image", "half", clean);
        ASSERT_TRUE(halved.ok()) << halved.error().description();
        ASSERT_TRUE(cleanHalved.ok()) << cleanHalved.error().description();
        ASSERT_EQ(halved->outputs.size(), 1u) << halved->message;
        ASSERT_EQ(cleanHalved->outputs.size(), 1u);
        const auto halvedFile = localPathOf(halved->outputs.front());
        const auto cleanHalvedFile = localPathOf(cleanHalved->outputs.front());
        ASSERT_TRUE(halvedFile && cleanHalvedFile);
        EXPECT_EQ(picture(*halvedFile), picture(*cleanHalvedFile));
        EXPECT_EQ(picture(*halvedFile).width(), picture(clean).width() / 2);

        // A page of a PDF.
        const auto page = dropped(*root, "tool.pdf", "fromImages", warns);
        const auto cleanPage = dropped(*root, "tool.pdf", "fromImages", clean);
        ASSERT_TRUE(page.ok()) << page.error().description();
        ASSERT_TRUE(cleanPage.ok()) << cleanPage.error().description();
        ASSERT_EQ(page->outputs.size(), 1u) << page->message;
        ASSERT_EQ(cleanPage->outputs.size(), 1u);
        QpdfPdfEngine engine;
        const auto document = engine.open(*localPathOf(page->outputs.front()));
        const auto cleanDocument = engine.open(*localPathOf(cleanPage->outputs.front()));
        ASSERT_TRUE(document.ok() && cleanDocument.ok());
        const auto drawn = engine.render(**document, 0, 200, 200);
        const auto cleanDrawn = engine.render(**cleanDocument, 0, 200, 200);
        ASSERT_TRUE(drawn && cleanDrawn);
        EXPECT_EQ(drawn->rgb, cleanDrawn->rgb);

        // Its code found.
        const auto read =
            qrAnswer(*root, {{"mode", ToolValue::choice("read")}, {"image", ToolValue::files({fileAddressOf(warns)})}});
        ASSERT_EQ(read.size(), 2u);
        EXPECT_EQ(read[0], ToolBlock::status("Found a QR code", Tone::Positive));
        EXPECT_EQ(read[1], (ToolBlock{ToolBlock::Code{text, std::nullopt}}));

        // Drawn as the clean picture's thumbnail.
        const auto thumbnail = QmlModule::services().thumbnails->picture(warns, 34);
        ASSERT_TRUE(thumbnail.has_value()) << "its picture, not the file's icon";
        EXPECT_EQ(*thumbnail, QmlModule::services().thumbnails->picture(clean, 34));

        std::vector<fs::path> made;
        for (const auto& entry : fs::directory_iterator(files))
            if (entry.path().filename().string().find(" (") != std::string::npos) made.push_back(entry.path());
        for (const fs::path& file : made) fs::remove(file);
    }
}

TEST_F(FileToolsAppTest, ThePdfToolOpenedWithTwoPdfsMergesThem) {
    const fs::path a = temp / "files" / "a.pdf";
    const fs::path b = temp / "files" / "b.pdf";
    fs::create_directories(a.parent_path());
    writeNumberedPdf(a, 3);
    writeNumberedPdf(b, 2);
    // The road a source's offer takes: it asks for the tool on the active notch with the files.
    root->sourceHost().onOpenTool("tool.pdf", ToolInput::files({fileAddressOf(a), fileAddressOf(b)}));
    std::shared_ptr<ToolSession> session;
    ASSERT_TRUE(runEvents(20, [&] {
        session = root->toolSessions().find("tool.pdf");
        return session != nullptr;
    }));
    session->start("merge");
    ASSERT_TRUE(runEvents(60, [&] { return !session->isRunning() && !session->blocks().empty(); }));
    const auto* status = std::get_if<ToolBlock::Status>(&session->blocks().front().value);
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->text.starts_with("5 pages \u00b7 ")) << status->text;
    EXPECT_EQ(status->tone, Tone::Positive);
    const fs::path merged = a.parent_path() / "a (merged).pdf";
    auto opened = QpdfPdfEngine().open(merged);
    ASSERT_TRUE(opened.ok());
    EXPECT_EQ((*opened)->pageCount(), 5);
    EXPECT_EQ((*opened)->page(3)->width, 600) << "b's first page follows a's three";
    EXPECT_TRUE(mapsProgramModule("nimbril-pdf.so")) << "the engine the program loads on first use did the work";
    session.reset();
}

TEST_F(FileToolsAppTest, MakeGifDroppedOnAShortClipWritesAGif) {
    const std::optional<VideoPrograms> programs = VideoPrograms::find(currentProcessEnvironment());
    ASSERT_TRUE(programs) << "ffmpeg and ffprobe are on the PATH";
    const fs::path clip = temp / "files" / "clip.mkv";
    fs::create_directories(clip.parent_path());
    QtProcessRunner runner;
    std::optional<ProcessOutcome> made;
    runner.start({programs->ffmpeg.string(),
                  {"-nostdin", "-loglevel", "error", "-f", "lavfi", "-i", "testsrc=size=640x360:rate=25:duration=1",
                   "-c:v", "mpeg4", clip.string()},
                  {},
                  std::nullopt,
                  60,
                  true},
                 [&made](ProcessOutcome outcome) { made = std::move(outcome); });
    ASSERT_TRUE(runEvents(60, [&] { return made.has_value(); }));
    ASSERT_EQ(made->exitCode, 0) << made->output;

    const std::vector<std::string> files = {fileAddressOf(clip)};
    bool offered = false;
    for (const auto& [tool, action] : root->tools().dropActions(files))
        offered |= tool.id == "tool.video" && action.id == "gif";
    ASSERT_TRUE(offered);
    std::optional<Result<ToolResult, ToolError>> result;
    std::vector<ToolProgress> progress;
    RunContext context;
    context.progress = [&progress](const ToolProgress& update) { progress.push_back(update); };
    root->tools().tool("tool.video")->performDrop("gif", files, context, [&result](Result<ToolResult, ToolError> got) {
        result = std::move(got);
    });
    ASSERT_TRUE(runEvents(60, [&] { return result.has_value(); }));
    ASSERT_TRUE(result->ok()) << result->error().description();
    EXPECT_TRUE((*result)->message.starts_with("1 GIF \u00b7 ")) << (*result)->message;
    EXPECT_EQ((*result)->outputs, std::vector<std::string>{fileAddressOf(clip.parent_path() / "clip (animated).gif")});
    EXPECT_EQ(readText(clip.parent_path() / "clip (animated).gif").substr(0, 6), "GIF89a");
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back().fraction, 1.0);
}

}  // namespace file_tools_xvfb_test
}  // namespace nimbril::testing
