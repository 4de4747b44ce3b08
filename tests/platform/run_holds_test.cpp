#include "app/platform/files/run_holds.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/platform/files/atomic_file.h"
#include "tests/support/held_leftovers.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace run_holds_test {

namespace fs = std::filesystem;

// The names in `folder`, dot files included.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

std::vector<std::string> unfinishedIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const std::string& name : namesIn(folder))
        if (isUnfinishedSaveName(name)) names.push_back(name);
    return names;
}

// Held by this very process, as a save being written is: another descriptor of the file, locked.
HeldLock heldHere(const fs::path& file) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    HeldLock hold = holdAsOwn(descriptor);
    ::close(descriptor);
    return hold;
}

class UnfinishedSavesTest : public TempFolderTest {};

TEST_F(UnfinishedSavesTest, TheNamesTheWriterMakesAndNoOthers) {
    const struct Case {
        const char* name;
        bool unfinished;
    } cases[] = {
        {".layout.json.nimbril-Ab12Cd.partial-save", true},
        {".a.nimbril-000000.partial-save", true},
        {".my notes.txt.nimbril-ZZzz99.partial-save", true},
        {".notes.nimbril-backup.partial-save", true},
        // What a person may well name a file of their own, the mark and six letters included.
        {".notes.nimbril-backup", false},
        {".notes.nimbril-backup1", false},
        {".notes.nimbril-old", false},
        {".notes.nimbril-copy", false},
        {".notes.nimbril-2024-01", false},
        {".x.nimbril-ABCDEF", false},
        {".layout.json.nimbril-Ab12Cd", false},
        {".layout.json.nimbril-Ab12Cd.partial-save~", false},
        {".layout.json.nimbril-Ab12Cd.partial-save.bak", false},
        {".layout.json.nimbril-Ab12Cd.partial", false},
        {".layout.json.backup.partial-save", false},
        {".layout.json.Ab12Cd.partial-save", false},
        {".layout.json.nimbril-Ab12C.partial-save", false},
        {".layout.json.nimbril-Ab12Cd7.partial-save", false},
        {".layout.json.nimbril-Ab_2Cd.partial-save", false},
        {"layout.json.nimbril-Ab12Cd.partial-save", false},
        {"..nimbril-Ab12Cd.partial-save", false},
        {".nimbril-Ab12Cd.partial-save", false},
        {".partial-save", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isUnfinishedSaveName(c.name), c.unfinished) << c.name;
}

// A save the system ended between its temporary file and the rename leaves the temporary file,
// named as the sweep knows it, and the old file whole. The next sweep removes it, and every other
// one whose process ended, down to the depth asked; a save still being made (by another process
// or by this one) stays, and so does whatever only looks like one.
TEST_F(UnfinishedSavesTest, ASweepTakesWhatEndedSavesLeftAndNothingElse) {
    const fs::path layout = folder / "layout.json";
    writeText(layout, "{\"kept\": true}");
    ASSERT_TRUE(saveKilledMidway(layout));
    const std::vector<std::string> killed = unfinishedIn(folder);
    ASSERT_EQ(killed.size(), 1u);
    EXPECT_TRUE(killed.front().starts_with(".layout.json.nimbril-")) << killed.front();
    EXPECT_EQ(readText(layout), "{\"kept\": true}");

    writeText(folder / ".checklist.json.nimbril-Ab12Cd.partial-save", "another process is writing this");
    HoldingProcess writing(folder / ".checklist.json.nimbril-Ab12Cd.partial-save");
    ASSERT_TRUE(writing.holds());
    writeText(folder / ".notes.json.nimbril-Xy34Zw.partial-save", "this process is writing this");
    HeldLock here = heldHere(folder / ".notes.json.nimbril-Xy34Zw.partial-save");
    ASSERT_TRUE(here.held());
    // What only looks like one, the person's own files among them.
    const char* const personal[] = {".notes.nimbril-backup", ".notes.nimbril-backup1", ".notes.nimbril-old",
                                    ".notes.nimbril-copy",   ".notes.nimbril-2024-01", ".x.nimbril-ABCDEF"};
    for (const char* lookalike : personal) writeText(folder / lookalike, "the person's");
    for (const char* lookalike :
         {".layout.json.backup", ".layout.json.Ab12Cd", "layout.json.nimbril-Ab12Cd.partial-save"})
        writeText(folder / lookalike, "the person's");
    fs::create_directory(folder / ".folder.nimbril-Ab12Cd.partial-save");
    fs::create_symlink(layout, folder / ".link.nimbril-Ab12Cd.partial-save");
    ASSERT_EQ(::mkfifo((folder / ".fifo.nimbril-Ab12Cd.partial-save").c_str(), 0600), 0);
    // Deeper: three levels are swept, the fourth and a linked folder are not.
    writeText(folder / "a/b/c/.deep.json.nimbril-Ab12Cd.partial-save", "");
    writeText(folder / "a/b/c/d/.deeper.json.nimbril-Ab12Cd.partial-save", "");
    const TempFolder elsewhere;
    writeText(elsewhere / ".linked.json.nimbril-Ab12Cd.partial-save", "");
    fs::create_directory_symlink(elsewhere.path(), folder / "a" / "linked");

    EXPECT_EQ(sweepUnfinishedSaves(folder, 3), 2u);
    EXPECT_FALSE(fs::exists(folder / killed.front()));
    EXPECT_FALSE(fs::exists(folder / "a/b/c/.deep.json.nimbril-Ab12Cd.partial-save"));
    EXPECT_TRUE(fs::exists(folder / "a/b/c/d/.deeper.json.nimbril-Ab12Cd.partial-save"));
    EXPECT_TRUE(fs::exists(elsewhere / ".linked.json.nimbril-Ab12Cd.partial-save"));
    EXPECT_EQ(
        namesIn(folder),
        (std::set<std::string>{
            "layout.json", ".checklist.json.nimbril-Ab12Cd.partial-save", ".notes.json.nimbril-Xy34Zw.partial-save",
            ".notes.nimbril-backup", ".notes.nimbril-backup1", ".notes.nimbril-old", ".notes.nimbril-copy",
            ".notes.nimbril-2024-01", ".x.nimbril-ABCDEF", ".layout.json.backup", ".layout.json.Ab12Cd",
            "layout.json.nimbril-Ab12Cd.partial-save", ".folder.nimbril-Ab12Cd.partial-save",
            ".link.nimbril-Ab12Cd.partial-save", ".fifo.nimbril-Ab12Cd.partial-save", "a"}));
    EXPECT_EQ(readText(layout), "{\"kept\": true}") << "the link's target";

    // Once their makers have gone, theirs go too; the person's stay.
    writing.end();
    here.release();
    EXPECT_EQ(sweepUnfinishedSaves(folder, 0), 2u);
    for (const char* lookalike : personal) EXPECT_EQ(readText(folder / lookalike), "the person's") << lookalike;
    EXPECT_EQ(unfinishedIn(folder),
              (std::vector<std::string>{".fifo.nimbril-Ab12Cd.partial-save", ".folder.nimbril-Ab12Cd.partial-save",
                                        ".link.nimbril-Ab12Cd.partial-save"}));
}

// While a maker names a new item in the folder, a sweep leaves the folder for the next one, so
// it never meets an item named but not yet held; a save made while a sweep holds the folder still
// goes on.
TEST_F(UnfinishedSavesTest, NamingAndSweepingKeepOutOfEachOthersWay) {
    const fs::path layout = folder / "layout.json";
    ASSERT_TRUE(saveKilledMidway(layout));
    {
        const HeldLock naming = holdWhileNaming(folder);
        ASSERT_TRUE(naming.held());
        EXPECT_EQ(sweepUnfinishedSaves(folder, 0), 0u);
        EXPECT_EQ(unfinishedIn(folder).size(), 1u);
    }
    {
        // As a sweep holds the folder.
        const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_EQ(::flock(descriptor, LOCK_EX), 0);
        EXPECT_TRUE(writeFileAtomically(layout, "saved").ok());
        ::close(descriptor);
    }
    EXPECT_EQ(readText(layout), "saved");
    EXPECT_EQ(sweepUnfinishedSaves(folder, 0), 1u);
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"layout.json"});
}

class UnheldFoldersTest : public TempFolderTest {};

// Folders with a unique ending whose maker ended go with what they hold; those a live process
// holds (this one, or another), and whatever else stands there, stay.
TEST_F(UnheldFoldersTest, OnlyTheFoldersOfEndedMakersGo) {
    writeText(folder / "run-Ab12Cd/files/scenes/F11/IMG_4821.heic", "a dead run's");
    writeText(folder / "originals-making-Ab12Cd/Logo.png", "a dead maker's");
    auto own = makeOwnUniqueFolder(folder, "run-");
    ASSERT_TRUE(own.ok());
    ASSERT_TRUE(own.value().hold.held());
    writeText(own.value().path / "sample.png", "this run's");
    fs::create_directory(folder / "run-Cd56Ef");
    HoldingProcess other(folder / "run-Cd56Ef");
    ASSERT_TRUE(other.holds());
    for (const char* kept : {"run-abc", "run-Ab12Cd7", "other-Ab12Cd", "originals-v1"})
        fs::create_directory(folder / kept);
    writeText(folder / "run-Gh78Ij", "a file");
    const TempFolder elsewhere;
    writeText(elsewhere / "keep.txt", "mine");
    fs::create_directory_symlink(elsewhere.path(), folder / "run-Kl90Mn");

    const std::string_view prefixes[] = {"run-", "originals-making-"};
    EXPECT_EQ(sweepUnheldFolders(folder, prefixes), 2u);
    const std::string ownName = own.value().path.filename().string();
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{ownName, "run-Cd56Ef", "run-abc", "run-Ab12Cd7", "other-Ab12Cd",
                                                      "originals-v1", "run-Gh78Ij", "run-Kl90Mn"}));
    EXPECT_EQ(readText(own.value().path / "sample.png"), "this run's");
    EXPECT_EQ(readText(elsewhere / "keep.txt"), "mine");

    // Once their runs end.
    other.end();
    own.value().hold.release();
    EXPECT_EQ(sweepUnheldFolders(folder, prefixes), 2u);
    EXPECT_FALSE(fs::exists(own.value().path));
    EXPECT_FALSE(fs::exists(folder / "run-Cd56Ef"));
}

}  // namespace run_holds_test
}  // namespace nimbril::testing
