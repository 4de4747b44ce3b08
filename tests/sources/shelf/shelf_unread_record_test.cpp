// The shelf's record, `Shelf/kept.json`, is what lets the sweep delete a copy. When it cannot be
// read (damaged, a folder or a FIFO in its place, over the size bound, not readable) no copy is
// deleted: the copies found in the folder go back on the shelf, are recorded anew and survive the
// next starts. When it can neither be read nor moved aside, it is also never written over.

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/platform/files/atomic_file.h"
#include "app/platform/files/stored_json.h"
#include "tests/sources/shelf/shelf_source_fixture.h"
#include "tests/support/log_capture.h"

namespace nimbril::testing {
namespace shelf_unread_record_test {

namespace fs = std::filesystem;

constexpr const char* kShelfLog = "app.nimbril.mac.shelf";
constexpr const char* kDamaged = R"([{"path":"/x","addedAt":)";

// What stands in the record's place, and what the shelf makes of it.
struct UnreadRecord {
    const char* id;
    std::function<void(const fs::path& record)> make;
    // Moved aside whole, as this kind of thing; else left in place and never written over.
    std::optional<fs::file_type> movedAs;
    // Root reads a file of mode 000: the row runs as another user.
    bool asAnotherUser = false;
};

void PrintTo(const UnreadRecord& record, std::ostream* out) { *out << record.id; }

// Every name the record could be set aside under is taken.
void blockEveryAsideName(const fs::path& record) {
    for (int n = 1; n <= 1000; ++n) {
        const std::string suffix = n == 1 ? std::string() : "-" + std::to_string(n);
        writeText(record.parent_path() / ("kept.unreadable" + suffix + ".json"), "taken");
    }
}

const UnreadRecord kRecords[] = {
    {"Damaged", [](const fs::path& record) { writeText(record, kDamaged); }, fs::file_type::regular},
    {"AFolder", [](const fs::path& record) { writeText(record / "inside.json", "[]"); }, fs::file_type::directory},
    {"AFifo", [](const fs::path& record) { ASSERT_EQ(::mkfifo(record.c_str(), 0600), 0); }, fs::file_type::fifo},
    // Sparse, and an empty record if it were read: only its size keeps it from being read.
    {"OverTheBound",
     [](const fs::path& record) {
         writeText(record, "[]");
         fs::resize_file(record, kMaxStoredJSONBytes + 1);
     },
     fs::file_type::regular},
    // An empty record if it were read, which would let the sweep delete every copy.
    {"NotReadable",
     [](const fs::path& record) {
         writeText(record, "[]");
         fs::permissions(record, fs::perms::none);
     },
     fs::file_type::regular, true},
    {"Unmovable",
     [](const fs::path& record) {
         writeText(record, kDamaged);
         blockEveryAsideName(record);
     },
     std::nullopt},
};

// Runs `body` as the user nobody in a child process, `folder` made theirs first.
void asNobody(const fs::path& folder, const std::function<void()>& body) {
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr) << "there is no user nobody to run as";
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    ASSERT_EQ(::lchown(folder.c_str(), uid, gid), 0);
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        ASSERT_EQ(::lchown(entry.path().c_str(), uid, gid), 0) << entry.path();
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool became = ::setgroups(0, nullptr) == 0 && ::setresgid(gid, gid, gid) == 0 &&
                            ::setresuid(uid, uid, uid) == 0 && ::geteuid() == uid;
        if (became) body();
        std::fflush(nullptr);
        ::_exit(!became ? 2 : ::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the run as nobody ended by a signal";
    ASSERT_NE(WEXITSTATUS(status), 2) << "could not become nobody";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the run as nobody failed (above)";
}

class ShelfUnreadRecordTest : public ShelfSourceFixture, public ::testing::WithParamInterface<UnreadRecord> {
protected:
    void SetUp() override {
        setOption("keep", PreferenceValue(std::string("7")));
        // A copy made as the shelf makes them, and a leftover of the folder that is no copy.
        const auto made = ShelfKeeper(shelfFolder()).copy(makeFile(temp.path() / "in" / "photo.png", 64));
        ASSERT_TRUE(made);
        copy = *made;
        leftover = makeFile(shelfFolder() / ".leftover");
        ASSERT_NO_FATAL_FAILURE(GetParam().make(record()));
    }

    fs::path record() const { return shelfFolder() / "kept.json"; }
    std::string recordText() const {
        std::string text;
        EXPECT_TRUE(readWholeFile(record(), text));
        return text;
    }

    // Two starts, with a change of the shelf in between.
    void keepsTheCopiesThroughTwoStarts() {
        const UnreadRecord& row = GetParam();
        LogCapture log;
        start();
        EXPECT_EQ(store->files(), std::vector<std::string>{copy}) << "the copy found is back on the shelf";
        EXPECT_TRUE(fs::exists(copy));
        EXPECT_TRUE(fs::exists(leftover)) << "nothing is swept without the record";
        const std::vector<std::string> said = log.inCategory(kShelfLog);
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].rfind("Shelf/kept.json unreadable (", 0), 0u) << said[0];
        EXPECT_NE(said[0].find("no copy is deleted"), std::string::npos) << said[0];
        if (row.movedAs) {
            EXPECT_EQ(fs::symlink_status(shelfFolder() / "kept.unreadable.json").type(), *row.movedAs);
            // Recorded anew at once, so the next start finds the copy by its record.
            const KeptRecord written = ShelfKeeper(shelfFolder()).load();
            EXPECT_EQ(written.state, KeptRecord::State::read);
            EXPECT_EQ(written.entries, (std::vector<Kept>{{copy, kStart}}));
        } else {
            EXPECT_EQ(recordText(), kDamaged);
        }

        // A change the shelf records: another file, copied in.
        store->add({makeFile(temp.path() / "in" / "notes.txt")});
        background.runAll();
        ASSERT_EQ(store->files().size(), 2u);
        const std::string second = store->files()[1];
        ASSERT_TRUE(ShelfKeeper(shelfFolder()).holds(second));
        if (!row.movedAs) {
            EXPECT_EQ(recordText(), kDamaged) << "never written over this run";
        }

        clock.advance(3600);
        restart();
        EXPECT_EQ(store->files(), (std::vector<std::string>{copy, second}));
        EXPECT_TRUE(fs::exists(copy));
        EXPECT_TRUE(fs::exists(second));
        // A record that reads takes over: what is no copy of it goes now.
        EXPECT_EQ(fs::exists(leftover), !row.movedAs);
        if (!row.movedAs) {
            EXPECT_EQ(recordText(), kDamaged);
        }
    }

    std::string copy;
    std::string leftover;
};

TEST_P(ShelfUnreadRecordTest, DeletesNoCopyAndTheCopiesSurviveTwoStarts) {
    if (GetParam().asAnotherUser && ::geteuid() == 0) {
        asNobody(temp.path(), [this] {
            ASSERT_NE(::access(record().c_str(), R_OK), 0) << "nobody must not be able to read the record";
            keepsTheCopiesThroughTwoStarts();
        });
        return;
    }
    if (GetParam().asAnotherUser) {
        ASSERT_NE(::access(record().c_str(), R_OK), 0);
    }
    keepsTheCopiesThroughTwoStarts();
}

INSTANTIATE_TEST_SUITE_P(Records, ShelfUnreadRecordTest, ::testing::ValuesIn(kRecords),
                         [](const ::testing::TestParamInfo<UnreadRecord>& info) { return info.param.id; });

using ShelfRecordTest = ShelfSourceFixture;

// The nearest good input: a record that reads still lets the sweep delete a copy it does not
// name, at the start as before.
TEST_F(ShelfRecordTest, ARecordThatReadsSweepsTheCopyItDoesNotName) {
    setOption("keep", PreferenceValue(std::string("7")));
    const ShelfKeeper keeper(shelfFolder());
    const auto named = keeper.copy(makeFile(temp.path() / "in" / "named.txt"));
    const auto orphan = keeper.copy(makeFile(temp.path() / "in" / "orphan.txt"));
    ASSERT_TRUE(named && orphan);
    ASSERT_TRUE(keeper.save({{*named, kStart}}).ok());
    LogCapture log;
    start();
    EXPECT_EQ(store->files(), std::vector<std::string>{*named});
    EXPECT_TRUE(fs::exists(*named));
    EXPECT_FALSE(fs::exists(fs::path(*orphan).parent_path()));
    EXPECT_TRUE(log.inCategory(kShelfLog).empty());
}

// In a run whose record did not read, a copy taken off stays on disk; the record that the change
// wrote takes over at the next start, which deletes it.
TEST_F(ShelfRecordTest, TheRecordALaterChangeWritesTakesOverAtTheNextStart) {
    setOption("keep", PreferenceValue(std::string("always")));
    const ShelfKeeper keeper(shelfFolder());
    const auto kept = keeper.copy(makeFile(temp.path() / "in" / "kept.txt"));
    const auto taken = keeper.copy(makeFile(temp.path() / "in" / "taken.txt"));
    ASSERT_TRUE(kept && taken);
    writeText(shelfFolder() / "kept.json", kDamaged);
    start();
    ASSERT_EQ(store->files().size(), 2u);
    press("remove:" + *taken);
    EXPECT_EQ(store->files(), std::vector<std::string>{*kept});
    EXPECT_TRUE(fs::exists(*taken)) << "no sweep in a run whose record did not read";
    EXPECT_EQ(keeper.load().entries, (std::vector<Kept>{{*kept, kStart}}));

    restart();
    EXPECT_EQ(store->files(), std::vector<std::string>{*kept});
    EXPECT_FALSE(fs::exists(fs::path(*taken).parent_path()));
    EXPECT_TRUE(fs::exists(*kept));
}

// A record that is missing while copies stand (a run ended between a copy and its record, or the
// write after a set-aside failed) says nothing either: the copies are held again, not swept.
TEST_F(ShelfRecordTest, WithoutARecordTheCopiesThatStandAreHeldAgain) {
    setOption("keep", PreferenceValue(std::string("7")));
    const ShelfKeeper keeper(shelfFolder());
    const auto copy = keeper.copy(makeFile(temp.path() / "in" / "photo.png", 64));
    ASSERT_TRUE(copy);
    ASSERT_FALSE(fs::exists(shelfFolder() / "kept.json"));
    LogCapture log;
    start();
    EXPECT_EQ(store->files(), std::vector<std::string>{*copy});
    const std::vector<std::string> said = log.inCategory(kShelfLog);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].rfind("Shelf/kept.json is missing; no copy is deleted", 0), 0u) << said[0];
    EXPECT_EQ(keeper.load().entries, (std::vector<Kept>{{*copy, kStart}}));

    restart();
    EXPECT_EQ(store->files(), std::vector<std::string>{*copy});
    EXPECT_TRUE(fs::exists(*copy));
}

}  // namespace shelf_unread_record_test
}  // namespace nimbril::testing
