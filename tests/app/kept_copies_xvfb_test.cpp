// What the person kept outlives a file of the application's own that does not read, in the
// running application: the shelf's copies when its record is damaged, and layout.json when no
// side copy of it can be made.

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/layout/layout_store.h"
#include "app/model/files_content.h"
#include "app/model/store/vesk_store.h"
#include "app/platform/files/atomic_file.h"
#include "app/platform/recent_log.h"
#include "app/sources/builtins/shelf/shelf_keeper.h"
#include "app/sources/source_host.h"
#include "tests/app/running_app_fixture.h"

namespace nimbril::testing {
namespace kept_copies_xvfb_test {

namespace fs = std::filesystem;

class KeptCopiesTest : public RunningAppTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(useOwnFolders()); }

    fs::path support() const { return temp / "support"; }
    // The application on its own platform, whose log this run's lines are read from.
    void startApp() {
        AppRoot::Platform faces = ownPlatform();
        recent = &faces.recentLog.get();
        ASSERT_NO_FATAL_FAILURE(startRoot(std::move(faces)));
    }
    // A quit and a new launch on the same folders.
    void restartApp() {
        root.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        real.reset();
        ASSERT_NO_FATAL_FAILURE(startApp());
    }
    // This run's log lines that name `name`.
    std::vector<std::string> linesNaming(const std::string& name) const {
        std::vector<std::string> lines;
        const double now = double(std::time(nullptr)) + 60;
        for (const std::string& line : recent->lines(now, 120, RecentLog::kDefaultCapacity))
            if (line.find(name) != std::string::npos) lines.push_back(line);
        return lines;
    }
    // The files the shelf's card shows; none without the card.
    std::optional<std::vector<std::string>> shelved() {
        const VeskPtr card = root->store().vesk("builtin.shelf/shelf");
        if (!card) return std::nullopt;
        const auto* files = card->payload.content.as<FilesContent>();
        if (!files) return std::nullopt;
        return files->files;
    }
    static std::string textOf(const fs::path& file) {
        std::string text;
        EXPECT_TRUE(readWholeFile(file, text)) << file;
        return text;
    }

    const RecentLog* recent = nullptr;
};

TEST_F(KeptCopiesTest, ADamagedShelfRecordLeavesTheCopyOnTheShelfThroughTwoStarts) {
    // The shelf placed, keeping its copies for a week; a copy made as the shelf makes it.
    temp.write("config/Nimbril/app.nimbril.mac.preferences.json", R"({"builtin.shelf.keep":"7"})");
    temp.write("support/layout.json", R"({"left":[],"right":[],"tools":[],"panel":[{"key":"builtin.shelf"}]})");
    const std::string original = temp.write("in/report.pdf", std::string(2048, 'r')).string();
    const auto copy = ShelfKeeper(support() / "Shelf").copy(original);
    ASSERT_TRUE(copy);
    const std::string damaged = R"([{"path":")" + *copy + R"(","addedAt":7)";
    temp.write("support/Shelf/kept.json", damaged);

    ASSERT_NO_FATAL_FAILURE(startApp());
    ASSERT_TRUE(eventually([&] { return shelved() == std::vector<std::string>{*copy}; }))
        << "the copy is back on the shelf";
    EXPECT_EQ(textOf(*copy), std::string(2048, 'r'));
    EXPECT_EQ(textOf(support() / "Shelf" / "kept.unreadable.json"), damaged) << "the record is kept whole";
    const std::vector<std::string> said = linesNaming("Shelf/kept.json");
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("no copy is deleted"), std::string::npos) << said[0];

    ASSERT_NO_FATAL_FAILURE(restartApp());
    ASSERT_TRUE(eventually([&] { return shelved() == std::vector<std::string>{*copy}; }));
    EXPECT_EQ(textOf(*copy), std::string(2048, 'r'));
    EXPECT_TRUE(linesNaming("Shelf/kept.json").empty()) << "the second start read the new record";
    root.reset();
}

TEST_F(KeptCopiesTest, ALayoutThatCannotBeCopiedAsideIsNeverWrittenOverWhileItsChangesHold) {
    // As a person leaves it after an edit by hand: one ear item lost its key.
    const std::string person = "{\n  \"left\": [\n    { \"rule\": \"always\" }\n  ],\n  \"tools\": [\"tool.qr\"]\n}\n";
    temp.write("support/layout.json", person);
    // Every name a copy could take is someone's: a folder of the person's own, and copies an
    // earlier start kept of other layouts.
    temp.write("support/layout.unreadable.json/notes.txt", "a folder of the person's own");
    for (int n = 2; n <= 1000; ++n)
        temp.write("support/layout.unreadable-" + std::to_string(n) + ".json", "an earlier copy");

    ASSERT_NO_FATAL_FAILURE(startApp());
    NotchLayout layout = root->layoutStore().layout();
    layout.pin("builtin.timer", LayoutSide::Left);
    root->layoutStore().replace(layout);
    EXPECT_TRUE(root->sourceHost().isRunning("builtin.timer")) << "the change holds for the run";
    EXPECT_EQ(textOf(support() / "layout.json"), person);
    EXPECT_EQ(textOf(support() / "layout.unreadable.json" / "notes.txt"), "a folder of the person's own");
    EXPECT_EQ(textOf(support() / "layout.unreadable-1000.json"), "an earlier copy");
    const std::vector<std::string> said = linesNaming("layout.json");
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("without saving the layout this run"), std::string::npos) << said[0];

    // The next start finds the person's file as it was.
    ASSERT_NO_FATAL_FAILURE(restartApp());
    EXPECT_EQ(textOf(support() / "layout.json"), person);
    EXPECT_FALSE(root->sourceHost().isRunning("builtin.timer"));
    root.reset();
}

}  // namespace kept_copies_xvfb_test
}  // namespace nimbril::testing
