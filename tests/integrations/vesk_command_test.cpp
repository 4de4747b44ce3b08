#include "app/integrations/vesk_command.h"

#include "app/platform/process/fake_process_runner.h"
#include "tests/support/result_assertions.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace nimbril {
namespace vesk_command_test {
namespace fs = std::filesystem;
using testing::FakeProcessRunner;
using testing::readText;
using testing::TempFolder;
using testing::writeText;
using Kind = VeskCommandStatus::Kind;

class VeskCommandTest : public ::testing::Test {
protected:
    VeskCommandTest() { writeText(bundled(), "tool v1"); }
    fs::path bundled() const { return m_temp / "share/nimbril/bin/vesk"; }
    fs::path copy() const { return m_temp / "support/Nimbril/bin/vesk"; }
    fs::path linkDir() const { return m_temp / "home/.local/bin"; }
    VeskCommand make(std::optional<fs::path> tool) { return VeskCommand(tool, copy(), linkDir(), m_runner); }
    VeskCommand make() { return make(bundled()); }
    VeskCommandResult<void> link(VeskCommand& command) {
        VeskCommandResult<void> result = VeskCommandError{VeskCommandError::Kind::failed, "not reported"};
        command.linkOntoPath([&](VeskCommandResult<void> failure) { result = std::move(failure); });
        return result;
    }
    VeskCommandResult<void> unlink(VeskCommand& command) {
        VeskCommandResult<void> result = VeskCommandError{VeskCommandError::Kind::failed, "not reported"};
        command.unlinkFromPath([&](VeskCommandResult<void> failure) { result = std::move(failure); });
        return result;
    }

    TempFolder m_temp;
    FakeProcessRunner m_runner;
};

TEST_F(VeskCommandTest, WithoutTheToolNothingCanBeLinked) {
    auto command = make(std::nullopt);
    EXPECT_EQ(command.status().kind, Kind::unavailable);
    EXPECT_EQ(link(command), (VeskCommandError{VeskCommandError::Kind::notInThisBuild, {}}));
    EXPECT_EQ(command.status().kind, Kind::unavailable);
    EXPECT_EQ((VeskCommandError{VeskCommandError::Kind::notInThisBuild, {}}).description(),
              "This build of Nimbril doesn\u2019t include the vesk command.");
}

TEST_F(VeskCommandTest, LinksIntoAMissingHomeFolderWithoutThePrompt) {
    auto command = make();
    EXPECT_EQ(command.status().kind, Kind::notLinked);
    EXPECT_TRUE(succeeded(link(command)));
    EXPECT_TRUE(m_runner.runs.empty());
    EXPECT_EQ(command.status().kind, Kind::linked);
    EXPECT_EQ(fs::read_symlink(command.link()), copy());
    EXPECT_EQ(readText(command.link()), "tool v1");
    EXPECT_TRUE(succeeded(unlink(command)));
    EXPECT_FALSE(fs::exists(fs::symlink_status(command.link())));
    EXPECT_EQ(command.status().kind, Kind::notLinked);
}

TEST_F(VeskCommandTest, StatusOfWhatOccupiesTheName) {
    fs::create_directories(linkDir());
    const fs::path link = linkDir() / "vesk";
    struct Case {
        const char* name;
        std::function<void()> arrange;
        VeskCommandStatus status;
    } cases[] = {
        {"relative link to the copy",
         [&] { fs::create_symlink("../../../support/Nimbril/bin/vesk", link); },
         {Kind::linked, {}}},
        {"link to a copy that is gone", [&] { fs::create_symlink(copy(), link); }, {Kind::linked, {}}},
        {"another profile's copy",
         [&] { fs::create_symlink("/data/Nimbril/Profiles/work/bin/vesk", link); },
         {Kind::notLinked, {}}},
        {"another program", [&] { fs::create_symlink("/opt/other/vesk", link); }, {Kind::taken, "/opt/other/vesk"}},
        {"a file", [&] { writeText(link, "mine"); }, {Kind::taken, link.string()}},
    };
    for (const Case& c : cases) {
        fs::remove(link);
        c.arrange();
        auto command = make();
        EXPECT_EQ(command.status(), c.status) << c.name;
    }
}

TEST_F(VeskCommandTest, ForeignFilesAreNeverTouched) {
    const fs::path occupied = linkDir() / "vesk";
    writeText(occupied, "mine");
    auto command = make();
    EXPECT_EQ(link(command), (VeskCommandError{VeskCommandError::Kind::taken, occupied.string()}));
    EXPECT_TRUE(succeeded(unlink(command)));
    EXPECT_EQ(readText(occupied), "mine");
    EXPECT_EQ((VeskCommandError{VeskCommandError::Kind::taken, "/x"}).description(),
              "Something else is already called vesk, at /x. Nimbril left it alone.");
}

TEST_F(VeskCommandTest, CopyIsRefreshedOnlyWhenTheToolChanged) {
    auto command = make();
    command.updateCopyIfInstalled();
    EXPECT_FALSE(fs::exists(copy())) << "launch never places the first copy";
    ASSERT_TRUE(succeeded(command.installCopy()));
    struct stat info {};
    ASSERT_EQ(::stat(copy().c_str(), &info), 0);
    // The person runs it; nobody else may.
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    EXPECT_EQ(fs::last_write_time(copy()), fs::last_write_time(bundled()));

    writeText(copy(), "tool v0");  // same size, other date: replaced
    fs::last_write_time(copy(), fs::last_write_time(bundled()));
    command.updateCopyIfInstalled();
    EXPECT_EQ(readText(copy()), "tool v0") << "same size and date: left alone";
    writeText(bundled(), "tool v2 longer");
    command.updateCopyIfInstalled();
    EXPECT_EQ(readText(copy()), "tool v2 longer");
    EXPECT_EQ(std::distance(fs::directory_iterator(copy().parent_path()), {}), 1) << "no temporary file is left";
}

TEST_F(VeskCommandTest, FailedCopyLeavesNoTemporaryFile) {
    fs::create_directories(copy());  // a folder where the copy should be: the final move fails
    auto command = make();
    auto installed = command.installCopy();
    ASSERT_FALSE(installed.ok());
    EXPECT_EQ(installed.error().kind, VeskCommandError::Kind::fileSystem);
    EXPECT_EQ(std::distance(fs::directory_iterator(copy().parent_path()), {}), 1);
}

TEST_F(VeskCommandTest, FolderThePersonCannotWriteGoesThroughThePromptWithArguments) {
    // Root may write anywhere, so the folder that cannot be written lies under a file.
    writeText(m_temp / "file", "");
    const fs::path locked = m_temp / "file" / "it's \"bin\"";
    VeskCommand command(bundled(), copy(), locked, m_runner);
    bool reported = false;
    VeskCommandResult<void> result;
    command.linkOntoPath([&](VeskCommandResult<void> failure) {
        reported = true;
        result = failure;
    });
    ASSERT_EQ(m_runner.runs.size(), 1u);
    const ProcessRequest& request = m_runner.runs[0].request;
    EXPECT_EQ(request.program, "/usr/bin/pkexec");
    ASSERT_EQ(request.arguments.size(), 7u);
    EXPECT_EQ(request.arguments[0], "/bin/sh");
    EXPECT_EQ(request.arguments[2].find(locked.string()), std::string::npos) << "no path inside the shell text";
    EXPECT_EQ(request.arguments[4], locked.string());
    EXPECT_EQ(request.arguments[6], (locked / "vesk").string());
    EXPECT_FALSE(reported);
    m_runner.finish({ProcessOutcome::Kind::exited, 126, {}, {}, {}});
    EXPECT_TRUE(reported);
    EXPECT_EQ(result, (VeskCommandError{VeskCommandError::Kind::cancelled, {}}));
    EXPECT_EQ(result.error().description(), "");
}

TEST_F(VeskCommandTest, AdministratorOutcomes) {
    using K = ProcessOutcome::Kind;
    EXPECT_TRUE(succeeded(VeskCommand::administratorOutcome({K::exited, 0, {}, {}, {}})));
    EXPECT_EQ(VeskCommand::administratorOutcome({K::exited, 127, {}, "  Not authorized\n", {}}),
              (VeskCommandError{VeskCommandError::Kind::failed, "Not authorized"}));
    auto empty = VeskCommand::administratorOutcome({K::exited, 1, {}, "\n", {}});
    EXPECT_EQ(empty.error().description(), "The vesk command couldn\u2019t be added.");
    EXPECT_EQ(VeskCommand::administratorOutcome({K::cancelled, 0, {}, {}, {}}).error().kind,
              VeskCommandError::Kind::cancelled);
}

TEST(VeskCommandSearchPath, TheLinksFolderCountsOnlyWhenThePathNamesIt) {
    struct Case {
        const char* path;
        bool on;
    };
    const Case cases[] = {
        {"/usr/local/bin:/home/p/.local/bin:/usr/bin", true},
        {"/home/p/.local/bin/", true},
        {"/home/p/.local//bin", true},
        {"/usr/local/bin:/usr/bin:/bin", false},
        {"", false},
        {"/home/p/.local/bin2:/home/p/.local", false},
        // A relative entry names a folder only from where a shell happens to stand.
        {".local/bin:bin", false},
        {"::/home/p/.local/bin", true},
    };
    for (const Case& c : cases) EXPECT_EQ(VeskCommand::isOnSearchPath("/home/p/.local/bin", c.path), c.on) << c.path;
}

}  // namespace vesk_command_test
}  // namespace nimbril
