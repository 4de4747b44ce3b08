// Output names beside their sources, exclusive claims, writes through a temporary file and
// discarding, and sizes.

#include "app/tools/files/file_outputs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace file_outputs_test {

namespace fs = std::filesystem;

class FileOutputsTest : public TempFolderTest {
protected:
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder)) found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }
};

TEST(FileOutputNames, SitBesideTheSourceWithWhatWasDoneInBrackets) {
    struct Case {
        const char* source;
        const char* suffix;
        const char* extension;
        const char* expected;
    };
    const Case cases[] = {
        {"/nonexistent-nimbril/a.b.png", "compressed", "png", "/nonexistent-nimbril/a.b (compressed).png"},
        {"/nonexistent-nimbril/a.b.png", "compressed", "", "/nonexistent-nimbril/a.b (compressed)"},
        {"/nonexistent-nimbril/photo.heic", "converted", "jpg", "/nonexistent-nimbril/photo (converted).jpg"},
        {"/nonexistent-nimbril/noext", "resized", "png", "/nonexistent-nimbril/noext (resized).png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileOutputs::file(c.source, c.suffix, c.extension), fs::path(c.expected)) << c.source;
}

TEST_F(FileOutputsTest, TakenNamesAreCountedPastFilesFoldersAndLinks) {
    const fs::path source = m_temp.write("photo.jpg", "x");
    m_temp.write("photo (compressed).jpg", "1");
    m_temp.write("photo (compressed 2).jpg", "2");
    EXPECT_EQ(FileOutputs::file(source, "compressed", "jpg"), folder / "photo (compressed 3).jpg");
    fs::create_directory(folder / "photo (compressed 3).jpg");
    EXPECT_EQ(FileOutputs::file(source, "compressed", "jpg"), folder / "photo (compressed 4).jpg")
        << "a folder blocks a name too";
    fs::create_symlink(folder / "nowhere", folder / "photo (compressed 4).jpg");
    EXPECT_EQ(FileOutputs::file(source, "compressed", "jpg"), folder / "photo (compressed 5).jpg")
        << "so does a link that leads nowhere";
}

TEST(FileOutputFolders, TakeTheFirstNameTheTestCallsFree) {
    int asked = 0;
    const fs::path chosen =
        FileOutputs::folder("/docs/report.pdf", "pages", [&asked](const fs::path&) { return ++asked <= 2; });
    EXPECT_EQ(chosen, fs::path("/docs/report (pages 3)"));
    EXPECT_EQ(asked, 3);
}

TEST_F(FileOutputsTest, SizesCountFilesAndWhatFoldersHold) {
    m_temp.write("box/ten.bin", std::string(10, 'a'));
    m_temp.write("box/inner/five.bin", std::string(5, 'b'));
    EXPECT_EQ(FileOutputs::size(folder / "box"), 15);
    EXPECT_EQ(FileOutputs::size(folder / "box/ten.bin"), 10);
    EXPECT_EQ(FileOutputs::size(folder / "missing"), 0);
    fs::create_symlink(folder / "box", folder / "link");
    EXPECT_EQ(FileOutputs::size(folder / "link"), 0) << "a link is not followed";
}

TEST_F(FileOutputsTest, AClaimMakesAnEmptyFileOnlyWhereNothingIs) {
    const fs::path name = folder / "out.png";
    ASSERT_TRUE(ClaimedOutput::claim(name).ok());
    EXPECT_TRUE(fs::is_regular_file(name));
    EXPECT_EQ(fs::file_size(name), 0u);
    const auto again = ClaimedOutput::claim(name);
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error().code, EEXIST);
}

TEST_F(FileOutputsTest, AClaimOverALinkFailsAndLeavesItsTargetAlone) {
    const fs::path target = m_temp.write("precious.txt", "keep me");
    fs::create_symlink(target, folder / "out.png");
    EXPECT_FALSE(ClaimedOutput::claim(folder / "out.png").ok());
    EXPECT_EQ(readText(target), "keep me");
    fs::create_symlink(folder / "nowhere.txt", folder / "dangling.png");
    EXPECT_FALSE(ClaimedOutput::claim(folder / "dangling.png").ok());
    EXPECT_FALSE(fs::exists(folder / "nowhere.txt")) << "nothing is made through a dangling link";
}

TEST_F(FileOutputsTest, FillingWritesThroughATemporaryFileAndLeavesOnlyTheOutput) {
    const fs::path name = folder / "out.png";
    ASSERT_TRUE(ClaimedOutput::claim(name).ok());
    ASSERT_TRUE(ClaimedOutput::fill(name, "pixels").ok());
    EXPECT_EQ(readText(name), "pixels");
    EXPECT_EQ(names(), std::vector<std::string>{"out.png"});
    struct stat info {};
    ASSERT_EQ(::stat(name.c_str(), &info), 0);
    EXPECT_NE(info.st_mode & 0044, 0u) << "an output is readable like any file the person makes, not private";
}

TEST_F(FileOutputsTest, ALinkSwappedInForTheClaimIsReplacedNotFollowed) {
    const fs::path target = m_temp.write("precious.txt", "keep me");
    const fs::path name = folder / "out.png";
    ASSERT_TRUE(ClaimedOutput::claim(name).ok());
    fs::remove(name);
    fs::create_symlink(target, name);
    EXPECT_FALSE(ClaimedOutput::fill(name, "pixels").ok()) << "the claim is gone";
    EXPECT_EQ(readText(target), "keep me");
}

TEST_F(FileOutputsTest, AWriterThatFailsLeavesNoTemporaryFile) {
    const fs::path name = folder / "out.png";
    ASSERT_TRUE(ClaimedOutput::claim(name).ok());
    fs::path used;
    const auto written = ClaimedOutput::fillFrom(name, [&used](const fs::path& temporary) -> Result<void, SystemError> {
        used = temporary;
        writeText(temporary, "half");
        return SystemError::posix(EIO);
    });
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().code, EIO);
    EXPECT_EQ(used.parent_path(), folder) << "the temporary file sits in the output's folder";
    EXPECT_EQ(names(), std::vector<std::string>{"out.png"});
    FileOutputs::discard(name);
    EXPECT_TRUE(names().empty());
    FileOutputs::discard(name);  // nothing there: still fine
}

TEST_F(FileOutputsTest, AWriterThatWorksIsRenamedOverTheClaim) {
    const fs::path name = folder / "out.png";
    ASSERT_TRUE(ClaimedOutput::claim(name).ok());
    ASSERT_TRUE(ClaimedOutput::fillFrom(name, [](const fs::path& temporary) -> Result<void, SystemError> {
                    writeText(temporary, "whole");
                    return {};
                }).ok());
    EXPECT_EQ(readText(name), "whole");
    EXPECT_EQ(names(), std::vector<std::string>{"out.png"});
}

// Made in one step: the name appears only with the whole file, never over anything already
// there (a file, a folder or a link, dangling or not), and a failure leaves nothing.
TEST_F(FileOutputsTest, CreatingGivesTheNameOnlyToAWholeFileWhereNothingIs) {
    const auto whole = [](const fs::path& temporary) -> Result<void, SystemError> {
        writeText(temporary, "whole");
        return {};
    };
    ASSERT_TRUE(ClaimedOutput::create(folder / "out.pdf", [&](const fs::path& temporary) {
                    EXPECT_FALSE(fs::exists(folder / "out.pdf")) << "the name waits for the whole file";
                    return whole(temporary);
                }).ok());
    EXPECT_EQ(readText(folder / "out.pdf"), "whole");
    EXPECT_EQ(names(), std::vector<std::string>{"out.pdf"});
    struct stat info {};
    ASSERT_EQ(::stat((folder / "out.pdf").c_str(), &info), 0);
    EXPECT_NE(info.st_mode & 0044, 0u) << "readable like any file the person makes";

    const fs::path target = m_temp.write("precious.txt", "keep me");
    fs::create_symlink(target, folder / "link.pdf");
    fs::create_symlink(folder / "nowhere.txt", folder / "dangling.pdf");
    fs::create_directory(folder / "folder.pdf");
    for (const char* taken : {"out.pdf", "link.pdf", "dangling.pdf", "folder.pdf"}) {
        const auto again = ClaimedOutput::create(folder / taken, whole);
        ASSERT_FALSE(again.ok()) << taken;
        EXPECT_EQ(again.error().code, EEXIST) << taken;
    }
    EXPECT_EQ(readText(folder / "out.pdf"), "whole");
    EXPECT_EQ(readText(target), "keep me");
    EXPECT_FALSE(fs::exists(folder / "nowhere.txt"));
    EXPECT_EQ(names(), (std::vector<std::string>{"dangling.pdf", "folder.pdf", "link.pdf", "out.pdf", "precious.txt"}))
        << "no temporary file is left";

    const auto failed =
        ClaimedOutput::create(folder / "broken.pdf", [](const fs::path& temporary) -> Result<void, SystemError> {
            writeText(temporary, "half");
            return SystemError::posix(EIO);
        });
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().code, EIO);
    EXPECT_FALSE(fs::exists(folder / "broken.pdf"));
    EXPECT_EQ(names().size(), 5u) << "the half-written temporary file is gone";
}

TEST_F(FileOutputsTest, ADiscardedFolderGoesWithWhatItHoldsButALinksTargetStays) {
    m_temp.write("pages/1.png", "1");
    FileOutputs::discard(folder / "pages");
    EXPECT_FALSE(fs::exists(folder / "pages"));
    const fs::path kept = m_temp.write("kept/file.txt", "stay");
    fs::create_symlink(folder / "kept", folder / "link");
    FileOutputs::discard(folder / "link");
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "link")));
    EXPECT_EQ(readText(kept), "stay");
}

}  // namespace file_outputs_test
}  // namespace nimbril::testing
