// The batch runner's walk over files and the report of a run.

#include "app/tools/files/file_batch.h"
#include "app/tools/files/file_outputs.h"
#include "app/tools/files/file_report.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "tests/support/pinned_locale.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace file_batch_test {

namespace fs = std::filesystem;

class FileBatchTest : public TempFolderTest {
protected:
    void SetUp() override { ASSERT_TRUE(m_locale.pinned()); }
    RunContext context() {
        RunContext run;
        run.progress = [this](const ToolProgress& progress) { reports.push_back(progress); };
        return run;
    }
    std::vector<ToolProgress> reports;
    PinnedLocale m_locale{"en_US"};
};

TEST_F(FileBatchTest, AnEmptyListStillReportsTheEnd) {
    const auto result =
        FileBatch::run<int>({}, context(), [](const fs::path&) -> Result<int, FileWorkError> { return 1; });
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(result->values.empty());
    EXPECT_TRUE(result->failures.empty());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], (ToolProgress{1.0, std::nullopt}));
}

TEST_F(FileBatchTest, LabelsNameTheFileAndItsPlace) {
    EXPECT_EQ(FileBatch::progressLabel("/p/a.png", 0, 1), "a.png");
    EXPECT_EQ(FileBatch::progressLabel("/p/a.png", 0, 2), "a.png · 1 of 2");
    EXPECT_EQ(FileBatch::progressLabel("/p/b.png", 1233, 1500), "b.png · 1,234 of 1,500");
    const auto result = FileBatch::run<std::string>(
        {"/p/a.png", "/p/b.png"}, context(),
        [](const fs::path& file) -> Result<std::string, FileWorkError> { return file.filename().string(); });
    ASSERT_TRUE(result.ok());
    const std::vector<ToolProgress> expected = {{0.0, "a.png · 1 of 2"}, {0.5, "b.png · 2 of 2"}, {1.0, std::nullopt}};
    EXPECT_EQ(reports, expected);
}

TEST_F(FileBatchTest, AFailingFileDoesNotStopTheOthers) {
    std::vector<std::string> worked;
    const auto result =
        FileBatch::run<std::string>({"/p/1.png", "/p/2.png", "/p/3.png"}, context(),
                                    [&worked](const fs::path& file) -> Result<std::string, FileWorkError> {
                                        worked.push_back(file.filename().string());
                                        if (file.filename() == "2.png")
                                            return FileWorkError(FileToolError::missing(file));
                                        return file.filename().string();
                                    });
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result->values, (std::vector<std::string>{"1.png", "3.png"}));
    ASSERT_EQ(result->failures.size(), 1u);
    EXPECT_EQ(result->failures[0], (FileBatchFailure{"/p/2.png", "“2.png” was moved or deleted."}));
    EXPECT_EQ(worked.size(), 3u);
}

TEST_F(FileBatchTest, AFilesOwnProgressMovesTheWholeWithinItsShare) {
    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    const auto result = FileBatch::runEach<int>(
        {"/p/1", "/p/2", "/p/3", "/p/4"}, context(),
        [&](const fs::path& file, const FileBatch::FileProgress& progress) -> Result<int, FileWorkError> {
            if (file.filename() == "2") {
                reports.clear();
                for (double share : {-0.5, 2.0, notANumber}) progress(share);
                EXPECT_EQ(reports.size(), 3u);
                std::vector<double> fractions;
                for (const ToolProgress& report : reports) fractions.push_back(report.fraction.value_or(-1));
                EXPECT_EQ(fractions, (std::vector<double>{0.25, 0.5, 0.25}));
                EXPECT_EQ(reports.back().label, "2 · 2 of 4");
            }
            return 1;
        });
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result->values.size(), 4u);
}

TEST_F(FileBatchTest, CancellingDuringAFileEndsTheBatchAndLeavesNoPartialOutput) {
    RunContext run = context();
    std::vector<std::string> worked;
    const auto result = FileBatch::runEach<fs::path>(
        {folder / "1.png", folder / "2.png", folder / "3.png"}, run,
        [&](const fs::path& file, const FileBatch::FileProgress&) -> Result<fs::path, FileWorkError> {
            worked.push_back(file.filename().string());
            const fs::path output = FileOutputs::file(file, "converted", "jpg");
            if (!ClaimedOutput::claim(output).ok()) return FileWorkError(FileToolError::exportFailed(output));
            if (file.filename() == "2.png") run.cancel.cancel();
            if (run.cancel.isCancelled()) {
                FileOutputs::discard(output);
                return FileWorkError(ToolError::cancelled());
            }
            if (!ClaimedOutput::fill(output, "jpeg").ok()) return FileWorkError(FileToolError::exportFailed(output));
            return output;
        });
    // The batch answers what the first file wrote, marked cancelled, so the report can name it.
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(result->cancelled);
    EXPECT_EQ(result->values, (std::vector<fs::path>{folder / "1 (converted).jpg"}));
    EXPECT_EQ(worked, (std::vector<std::string>{"1.png", "2.png"})) << "file 3 is never started";
    EXPECT_TRUE(fs::exists(folder / "1 (converted).jpg")) << "what was finished stays";
    EXPECT_FALSE(fs::exists(folder / "2 (converted).jpg"));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++entries;
    EXPECT_EQ(entries, 1u);
}

// A batch cancelled after it wrote files reports "Cancelled" with those files, never without them;
// one cancelled before any file was done is the plain cancellation.
TEST_F(FileBatchTest, ACancelledBatchReportsTheOutputsItAlreadyWrote) {
    FileReport done;
    done.headline = "2 images · 10 KB → 4 KB";
    done.tone = Tone::Positive;
    done.detail = "b.png could not be read.";
    done.outputs = {folder / "a (resized).png", folder / "c (resized).png"};
    const FileReport cancelled = FileReport::ending(done, true);
    EXPECT_EQ(cancelled.headline, "Cancelled");
    EXPECT_EQ(cancelled.tone, Tone::Neutral);
    EXPECT_EQ(cancelled.detail, std::nullopt);
    EXPECT_EQ(cancelled.outputs, done.outputs);
    EXPECT_EQ(cancelled.result().outputs.size(), 2u) << "the drop page offers to show them";
    EXPECT_EQ(FileReport::ending(done, false).headline, done.headline);

    // Cancelled while the second of three files was worked on, which finished: two values stand.
    RunContext run = context();
    int calls = 0;
    const auto result =
        FileBatch::run<int>({"/p/1", "/p/2", "/p/3"}, run, [&](const fs::path&) -> Result<int, FileWorkError> {
            if (++calls == 2) run.cancel.cancel();
            return calls;
        });
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(result->cancelled);
    EXPECT_EQ(result->values, (std::vector<int>{1, 2}));
}

TEST_F(FileBatchTest, ARunCancelledBeforehandWorksOnNothing) {
    RunContext run = context();
    run.cancel.cancel();
    int calls = 0;
    const auto result = FileBatch::run<int>({"/p/a.png"}, run, [&calls](const fs::path&) -> Result<int, FileWorkError> {
        ++calls;
        return 1;
    });
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(calls, 0);
}

TEST_F(FileBatchTest, DetailLinesStopAtThreeAndCountTheRest) {
    EXPECT_EQ(FileReport::lines({}), std::nullopt);
    EXPECT_EQ(FileReport::lines({"a", "b", "c"}), "a\nb\nc");
    EXPECT_EQ(FileReport::lines({"a", "b", "c", "d"}), "a\nb\nc\nAnd 1 more.");
    EXPECT_EQ(FileReport::lines({"a", "b", "c", "d", "e"}), "a\nb\nc\nAnd 2 more.");
}

TEST_F(FileBatchTest, AlreadyInTheFormatTakesTheRightArticle) {
    struct Case {
        const char* format;
        const char* headline;
        const char* sentence;
    };
    const Case cases[] = {
        {"MP4", "Already an MP4", "“clip.mp4” is already an MP4."},
        {"HEIC", "Already a HEIC", "“clip.mp4” is already a HEIC."},
        {"AVIF", "Already an AVIF", "“clip.mp4” is already an AVIF."},
        {"PNG", "Already a PNG", "“clip.mp4” is already a PNG."},
        {"", "Already a ", "“clip.mp4” is already a ."},
        {"avif", "Already a avif", "“clip.mp4” is already a avif."},
    };
    for (const Case& c : cases) {
        const FileReport::Skip skip = FileReport::Skip::alreadyFormat("/v/clip.mp4", c.format);
        EXPECT_EQ(skip.headline, c.headline);
        EXPECT_EQ(skip.sentence, c.sentence);
        EXPECT_EQ(skip.file, fs::path("/v/clip.mp4"));
    }
}

TEST_F(FileBatchTest, ReportsSayWhatCameOfTheRun) {
    const FileNoun images{FileNoun::Kind::image};
    const FileReport::Skip skip = FileReport::Skip::alreadyFormat("/p/a.png", "PNG");
    const FileBatchFailure f1{"/p/b.png", "One."};
    const FileBatchFailure f2{"/p/c.png", "Two."};
    const FileBatchFailure f3{"/p/d.png", "Three."};
    struct Case {
        const char* name;
        std::vector<FileReport::Made> made;
        std::vector<FileReport::Skip> skipped;
        std::vector<FileBatchFailure> failures;
        FileReport expected;
    };
    const std::vector<Case> cases = {
        {"nothing at all", {}, {}, {}, {"Nothing to change", Tone::Neutral, std::nullopt, {}}},
        {"one skip", {}, {skip}, {}, {"Already a PNG", Tone::Neutral, std::nullopt, {}}},
        {"skip and failure",
         {},
         {skip},
         {f1},
         {"Nothing to change", Tone::Warning, "“a.png” is already a PNG.\nOne.", {}}},
        {"two skips",
         {},
         {skip, skip},
         {},
         {"Nothing to change", Tone::Neutral, skip.sentence + "\n" + skip.sentence, {}}},
        {"three failures", {}, {}, {f1, f2, f3}, {"One.", Tone::Critical, "Two.\nThree.", {}}},
        {"one failure", {}, {}, {f1}, {"One.", Tone::Critical, std::nullopt, {}}},
        {"one made with a skip",
         {{"/p/photo.heic", "/p/photo (converted).jpg", 2'400'000, 800'000}},
         {skip},
         {},
         {"photo.heic · 2.4 MB → 800 KB", Tone::Positive, skip.sentence, {"/p/photo (converted).jpg"}}},
        {"three made",
         {{"/p/1.jpg", "/p/1 (c).jpg", 4'000'000, 1'000'000},
          {"/p/2.jpg", "/p/2 (c).jpg", 4'000'000, 1'000'000},
          {"/p/3.jpg", "/p/3 (c).jpg", 4'400'000, 1'100'000}},
         {},
         {},
         {"3 images · 12.4 MB → 3.1 MB",
          Tone::Positive,
          std::nullopt,
          {"/p/1 (c).jpg", "/p/2 (c).jpg", "/p/3 (c).jpg"}}},
        {"made with a failure",
         {{"/p/1.jpg", "/p/1 (c).jpg", 0, 0}},
         {},
         {f1},
         {"1.jpg · Zero KB → Zero KB", Tone::Warning, "One.", {"/p/1 (c).jpg"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileReport::sizes(images, c.made, c.skipped, c.failures), c.expected) << c.name;
}

TEST_F(FileBatchTest, ARunThatThrewReportsItsSentence) {
    EXPECT_EQ(FileReport::failure(ToolError::cancelled(), fs::path("/p/a.png")),
              (FileReport{"Cancelled", Tone::Neutral, std::nullopt, {}}));
    EXPECT_EQ(FileReport::failure(SystemError::posix(ENOENT), fs::path("/p/a.png")),
              (FileReport{"“a.png” was moved or deleted.", Tone::Critical, std::nullopt, {}}));
}

TEST_F(FileBatchTest, BlocksShowStatusDetailAndFiles) {
    EXPECT_EQ(FileReport({"Nothing to change", Tone::Neutral, std::nullopt, {}}).blocks().size(), 1u);
    const FileReport report{"2 images · 1 MB → 1 KB", Tone::Warning, "One.", {"/p/a b.jpg"}};
    const std::vector<ToolBlock> blocks = report.blocks();
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0], ToolBlock::status("2 images · 1 MB → 1 KB", Tone::Warning));
    EXPECT_EQ(blocks[1], (ToolBlock{ToolBlock::Text{"One."}}));
    EXPECT_EQ(blocks[2], (ToolBlock{ToolBlock::Files{{"file:///p/a%20b.jpg"}}}));
    const ToolResult result = report.result();
    EXPECT_EQ(result.message, report.headline);
    EXPECT_EQ(result.outputs, std::vector<std::string>{"file:///p/a%20b.jpg"});
    EXPECT_EQ(result.tone, Tone::Warning);
    EXPECT_EQ(result.detail, "One.");
    EXPECT_EQ(result.copiedText, std::nullopt);
}

}  // namespace file_batch_test
}  // namespace nimbril::testing
