// The PDF and video tools in the running application: AppRoot over the application's own Linux
// platform on an X server of the test's, with the real qpdf, poppler, libvips (in the modules the
// program loads on first use), ffprobe and ffmpeg.

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/app/app_root.h"
#include "app/app/linux_platform.h"
#include "app/base/file_url.h"
#include "app/notch/qt_notch_sites.h"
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
#include "tests/support/qt_event_loop.h"
#include "tests/support/temp_folder.h"
#include "tests/app/program_modules.h"
#include "tests/app/running_app_fixture.h"

namespace nimbril::testing {
namespace file_tools_xvfb_test {

namespace fs = std::filesystem;

class FileToolsAppTest : public RunningAppTest {};

TEST_F(FileToolsAppTest, ThePdfToolOpenedWithTwoPdfsMergesThem) {
    const fs::path a = temp / "files" / "a.pdf";
    const fs::path b = temp / "files" / "b.pdf";
    fs::create_directories(a.parent_path());
    writeNumberedPdf(a, 3);
    writeNumberedPdf(b, 2);
    // The road a source's offer takes: it asks for the tool on the active notch with the files.
    root->sourceHost().openTool("tool.pdf", ToolInput::files({fileAddressOf(a), fileAddressOf(b)}));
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
