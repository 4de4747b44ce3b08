#include "app/layout/layout_store.h"
#include "app/layout/notch_layout_json.h"
#include "app/layout/starter_setup.h"
#include "app/platform/files/atomic_file.h"
#include "app/platform/log.h"
#include "tests/support/result_assertions.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace nimbril {
namespace layout_store_test {

namespace fs = std::filesystem;

class LayoutStoreTest : public testing::TempFolderTest {
protected:
    void SetUp() override {
        testing::TempFolderTest::SetUp();
        m_file = folder / "layout.json";
        m_previousSink = setLogSink([this](const LogRecord& record) { m_logs.push_back(record); });
    }
    void TearDown() override {
        setLogSink(m_previousSink);
        testing::TempFolderTest::TearDown();
    }

    LayoutStore::Fallback countingFallback(NotchLayout layout) {
        return [this, layout] {
            ++m_fallbackCalls;
            return layout;
        };
    }
    std::string fileText(const fs::path& path) const {
        std::string text;
        EXPECT_TRUE(readWholeFile(path, text)) << path;
        return text;
    }

    fs::path m_file;
    std::vector<LogRecord> m_logs;
    LogSink m_previousSink;
    int m_fallbackCalls = 0;
};

TEST_F(LayoutStoreTest, MissingFileStartsFromTheFallbackAndWritesNothing) {
    LayoutStore store(m_file, countingFallback(initialLayout(true)));
    EXPECT_EQ(m_fallbackCalls, 1);
    EXPECT_EQ(store.layout().tools,
              (std::vector<std::string>{"tool.image", "tool.pdf", "tool.color", "tool.qr", "tool.json"}));
    EXPECT_TRUE(store.layout().left.empty() && store.layout().panel.empty());
    EXPECT_FALSE(fs::exists(m_file));
    EXPECT_TRUE(m_logs.empty());
    EXPECT_EQ(initialLayout(false), starterLayout(StarterSetup::Essentials));
}

TEST_F(LayoutStoreTest, ReadsTheFileAndReplacesRetiredKeysWithoutWriting) {
    const std::string original = R"({"left":[{"key":"builtin.clipboard","rule":"alerts"}],"tools":["tool.qr"]})";
    ASSERT_TRUE(succeeded(writeFileAtomically(m_file, original)));
    LayoutStore store(m_file, countingFallback(NotchLayout{}));
    EXPECT_EQ(m_fallbackCalls, 0);
    ASSERT_EQ(store.layout().left.size(), 1u);
    EXPECT_EQ(store.layout().left[0], (EarItem{"builtin.clipboardhistory", EarRule::Alerts}));
    EXPECT_EQ(fileText(m_file), original) << "the migrated layout is saved only with the next change";
}

TEST_F(LayoutStoreTest, UnreadableFileIsSetAsideAndKept) {
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"not JSON", "{\"left\": ["},
        {"ear item without key", R"({"left":[{"rule":"always"}]})"},
        {"array", "[]"},
    };
    for (const Case& c : cases) {
        m_logs.clear();
        m_fallbackCalls = 0;
        fs::remove(folder / "layout.unreadable-2.json");
        ASSERT_TRUE(succeeded(writeFileAtomically(m_file, c.text)));
        ASSERT_TRUE(succeeded(writeFileAtomically(folder / "layout.unreadable.json", "older")));
        LayoutStore store(m_file, countingFallback(starterLayout(StarterSetup::Quiet)));
        EXPECT_EQ(store.layout(), starterLayout(StarterSetup::Quiet)) << c.name;
        EXPECT_EQ(m_fallbackCalls, 1) << c.name;
        EXPECT_EQ(fileText(m_file), c.text) << c.name << ": the unreadable file stays untouched";
        EXPECT_EQ(fileText(folder / "layout.unreadable.json"), "older") << c.name << ": the older copy stays";
        EXPECT_EQ(fileText(folder / "layout.unreadable-2.json"), c.text) << c.name << ": beside it";
        ASSERT_EQ(m_logs.size(), 1u) << c.name;
        EXPECT_EQ(m_logs[0].level, LogLevel::Error);
        EXPECT_EQ(m_logs[0].category, "app.nimbril.mac.layout");
        EXPECT_EQ(m_logs[0].message.rfind("layout.json unreadable (", 0), 0u) << m_logs[0].message;
        EXPECT_NE(m_logs[0].message.find("); starting fresh"), std::string::npos);
    }
}

// Two damages in a row, each found by a start, keep both copies; a layout still damaged at the
// next start is not copied again; and a readable layout sets nothing aside.
TEST_F(LayoutStoreTest, EachDamageIsKeptBesideTheEarlierOnesAndAReadableLayoutSetsNothingAside) {
    const auto names = [&] {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder)) found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    };
    // A start: the store reads the file once.
    const auto start = [&] { const LayoutStore store(m_file, countingFallback(NotchLayout{})); };
    ASSERT_TRUE(succeeded(writeFileAtomically(m_file, R"({"tools":["tool.qr"]})")));
    start();
    EXPECT_EQ(names(), std::vector<std::string>{"layout.json"}) << "a readable layout sets nothing aside";

    ASSERT_TRUE(succeeded(writeFileAtomically(m_file, "{\"left\": [")));
    start();
    start();
    EXPECT_EQ(names(), (std::vector<std::string>{"layout.json", "layout.unreadable.json"}))
        << "a start that finds the same damage keeps no second copy of it";
    ASSERT_TRUE(succeeded(writeFileAtomically(m_file, "[]")));
    start();
    EXPECT_EQ(names(), (std::vector<std::string>{"layout.json", "layout.unreadable-2.json", "layout.unreadable.json"}));
    EXPECT_EQ(fileText(folder / "layout.unreadable.json"), "{\"left\": [");
    EXPECT_EQ(fileText(folder / "layout.unreadable-2.json"), "[]");
}

// The side copy is made whole before it takes the first free name, past whatever stands at the
// names before it; where it cannot be made at all (here: its temporary file's name would be too
// long), layout.json is the layout's only copy, and no change of this run writes over it.
TEST_F(LayoutStoreTest, WithoutItsSideCopyAnUnreadableLayoutIsNeverWrittenOver) {
    // As a person leaves it after an edit: one ear item lost its key.
    const std::string original =
        "{\n  \"left\": [\n    { \"rule\": \"always\" }\n  ],\n  \"tools\": [\"tool.qr\"]\n}\n";
    // Its own temporary name fits; that of its copy, eleven characters longer, does not.
    const std::string longName = std::string(215, 'x') + ".json";
    struct Case {
        const char* name;
        std::string file;
        std::function<void(const fs::path& side)> make;
        bool copied;
    } cases[] = {
        {"an older copy", "layout.json",
         [](const fs::path& side) { ASSERT_TRUE(succeeded(writeFileAtomically(side, "older"))); }, true},
        {"an empty folder", "layout.json", [](const fs::path& side) { ASSERT_TRUE(fs::create_directory(side)); }, true},
        {"a folder holding a file", "layout.json",
         [](const fs::path& side) {
             ASSERT_TRUE(fs::create_directory(side));
             ASSERT_TRUE(succeeded(writeFileAtomically(side / "inside", "x")));
         },
         true},
        {"no room for the copy's temporary name", longName, [](const fs::path&) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_logs.clear();
        const fs::path place = folder / c.name;
        const fs::path file = place / c.file;
        const fs::path side = unreadableName(file);
        const fs::path second = place / (file.stem().string() + ".unreadable-2.json");
        fs::create_directory(place);
        ASSERT_TRUE(succeeded(writeFileAtomically(file, original)));
        ASSERT_NO_FATAL_FAILURE(c.make(side));
        std::vector<std::string> before;
        for (const auto& entry : fs::directory_iterator(place)) before.push_back(entry.path().filename().string());

        LayoutStore store(file, countingFallback(starterLayout(StarterSetup::Quiet)));
        EXPECT_EQ(store.layout(), starterLayout(StarterSetup::Quiet));
        ASSERT_EQ(m_logs.size(), 1u) << "one line says so";
        EXPECT_EQ(m_logs[0].level, LogLevel::Error);
        EXPECT_EQ(m_logs[0].message.find("could not be copied aside") != std::string::npos, !c.copied)
            << m_logs[0].message;

        NotchLayout changed;
        changed.tools = {"tool.json"};
        store.replace(changed);
        EXPECT_EQ(store.layout(), changed) << "the change holds in memory";
        EXPECT_EQ(m_logs.size(), 1u);
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(place)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        if (c.copied) {
            EXPECT_EQ(fileText(second), original);
            LayoutDecoding saved = decodeNotchLayout(std::string_view(fileText(file)));
            ASSERT_TRUE(succeeded(saved));
            EXPECT_EQ(*saved, changed);
            EXPECT_TRUE(fs::exists(side)) << "what stood at the first name stays";
            // No half-made copy is left beside them.
            EXPECT_EQ(names, (std::vector<std::string>{c.file, second.filename().string(), side.filename().string()}));
        } else {
            EXPECT_EQ(fileText(file), original) << "the person's layout is untouched";
            std::sort(before.begin(), before.end());
            EXPECT_EQ(names, before) << "and nothing is left beside it";
        }
    }
}

TEST_F(LayoutStoreTest, ReplaceNotifiesAndSavesOnlyChanges) {
    LayoutStore store(m_file, countingFallback(NotchLayout{}));
    int notified = 0;
    const Subscription observing = store.observe([&] { ++notified; });

    store.replace(NotchLayout{});
    EXPECT_EQ(notified, 0);
    EXPECT_FALSE(fs::exists(m_file)) << "an equal layout touches nothing";

    NotchLayout changed;
    changed.pin("builtin.timer", NotchLayout::Side::Right);
    store.replace(changed);
    EXPECT_EQ(notified, 1);
    const std::string saved = fileText(m_file);
    LayoutDecoding reread = decodeNotchLayout(std::string_view(saved));
    ASSERT_TRUE(succeeded(reread));
    EXPECT_EQ(*reread, changed);
    EXPECT_LT(saved.find("\"appearance\""), saved.find("\"version\""));

    NotchLayout direct = changed;
    direct.addTool("tool.qr");
    store.setLayout(direct);
    store.setLayout(direct);
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(store.layout(), direct);
    EXPECT_EQ(fileText(m_file), saved) << "writing the layout directly never saves";
}

TEST_F(LayoutStoreTest, SaveRecreatesADeletedFolderAndLogsFailures) {
    const fs::path nested = folder / "support" / "Profiles" / "work" / "layout.json";
    LayoutStore store(nested, countingFallback(NotchLayout{}));
    fs::remove_all(folder / "support");
    NotchLayout changed;
    changed.addTool("tool.qr");
    store.replace(changed);
    EXPECT_TRUE(fs::exists(nested));

    // A file where the folder should be: the save fails, memory keeps the change.
    ASSERT_TRUE(succeeded(writeFileAtomically(folder / "blocked", "x")));
    LayoutStore blocked(folder / "blocked" / "layout.json", countingFallback(NotchLayout{}));
    blocked.replace(changed);
    EXPECT_EQ(blocked.layout(), changed);
    ASSERT_EQ(m_logs.size(), 1u);
    EXPECT_EQ(m_logs[0].message.rfind("Couldn\u2019t save layout: ", 0), 0u) << m_logs[0].message;
}

TEST_F(LayoutStoreTest, MemoryOnlyStoreNeverTouchesDisk) {
    LayoutStore store(std::nullopt, countingFallback(starterLayout(StarterSetup::Markets)));
    int notified = 0;
    Subscription observing = store.observe([&] { ++notified; });
    store.replace(starterLayout(StarterSetup::Quiet));
    observing.cancel();
    store.replace(starterLayout(StarterSetup::Designer));
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(store.layout(), starterLayout(StarterSetup::Designer));
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST(LayoutStorePaths, SideCopySitsBesideTheFile) {
    EXPECT_EQ(LayoutStore::sideCopyPath("/a/b/layout.json"), fs::path("/a/b/layout.unreadable.json"));
}

}  // namespace layout_store_test
}  // namespace nimbril
