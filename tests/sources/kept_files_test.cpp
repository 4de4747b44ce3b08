// The files the application keeps for the person and writes back (the settings suites, the
// layout, the custom vesks, the checklist, the notes, the shelf's record), each over a real file:
// one that would read but for its nesting is read as unreadable, what it held is kept where that
// store keeps an unreadable file, and the next save writes a file only its owner may read. So is
// one too large to read, a FIFO, a folder, or one this user may not read: moved aside whole with
// one line saying why, never read into memory, opened or written over.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>

#include "app/base/json_nesting.h"
#include "app/layout/layout_store.h"
#include "app/layout/notch_layout_json.h"
#include "app/platform/defaults/file_defaults_store.h"
#include "app/platform/files/atomic_file.h"
#include "app/platform/files/stored_json.h"
#include "app/platform/secrets/secret_storing.h"
#include "app/sources/builtins/checklist/checklist_store.h"
#include "app/sources/builtins/custom/custom_vesk_store.h"
#include "app/sources/builtins/notes/notes_store.h"
#include "app/sources/builtins/shelf/shelf_keeper.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace kept_files_test {

namespace fs = std::filesystem;

// A sound file of the store with one more member, 10,000 levels deep, in its first object: only
// its nesting keeps it from being read.
std::string withDeepMember(std::string text) {
    const std::size_t brace = text.find('{');
    text.insert(brace + 1, "\"deep\":" + std::string(10'000, '[') + std::string(10'000, ']') + ",");
    return text;
}

unsigned modeOf(const fs::path& file) {
    struct stat status {};
    return ::stat(file.c_str(), &status) == 0 ? status.st_mode & 0777 : 0;
}

struct KeptFile {
    const char* name;
    std::string file;
    std::string sound;  // what the store itself would write
    // Opens the store on `file`, expects it to have read nothing, and makes one change it saves.
    std::function<void(const fs::path& file)> readNothingThenSave;
    std::optional<std::string> aside;  // where the store keeps an unreadable file
};

CustomVesk customVesk() {
    CustomVesk vesk;
    vesk.id = "0a1b2c3d";
    vesk.name = "Stars";
    vesk.url = "https://example.com/stars";
    vesk.headers = {{"Authorization", "Bearer secret"}};
    return vesk;
}

std::vector<KeptFile> keptFiles() {
    static const NotchLayout layout = [] {
        NotchLayout made;
        made.tools = {"tool.json"};
        return made;
    }();
    return {
        {"settings suite", "app.nimbril.mac.json", R"({"settings.peekEnabled":true})",
         [](const fs::path& file) {
             FileDefaultsStore store(file);
             EXPECT_TRUE(store.keys().empty());
             store.set("settings.peekEnabled", false);
         },
         "app.nimbril.mac.unreadable.json"},
        {"layout", "layout.json", encodeNotchLayout(layout).dump(),
         [](const fs::path& file) {
             LayoutStore store(file, [] { return NotchLayout{}; });
             EXPECT_EQ(store.layout(), NotchLayout{});
             store.replace(layout);
         },
         "layout.unreadable.json"},
        {"custom vesks", "custom-vesks.json", nlohmann::json(std::vector<CustomVesk>{customVesk()}).dump(),
         [](const fs::path& file) {
             CustomVeskStore store(file, std::make_shared<EmptySecretsStore>());
             EXPECT_TRUE(store.vesks().empty());
             store.save(customVesk());
         },
         "custom-vesks.unreadable.json"},
        {"checklist", "checklist.json", ChecklistStore::encode({{{"a1", "Milk"}}, {}}),
         [](const fs::path& file) {
             ChecklistStore store(file, [] { return 0.0; });
             EXPECT_TRUE(store.items().empty());
             store.add("Bread");
         },
         "checklist.unreadable.json"},
        {"notes", "notes.json", NotesStore::encode({"Call Ada", std::nullopt}),
         [](const fs::path& file) {
             NotesStore store(file);
             EXPECT_EQ(store.text(), "");
             store.edit("Call Grace", 1.0);
         },
         "notes.unreadable.json"},
        // The record names copies in the shelf's own folder; an unreadable one puts nothing there
        // and is kept beside them.
        {"shelf record", "kept.json", R"([{"path":"/elsewhere","addedAt":1}])",
         [](const fs::path& file) {
             const ShelfKeeper keeper(file.parent_path());
             EXPECT_TRUE(keeper.load().entries.empty());
             EXPECT_TRUE(keeper.save({}).ok());
         },
         "kept.unreadable.json"},
    };
}

TEST(KeptFiles, OneNestedTooDeeplyIsUnreadableAndTheNextSaveIsTheOwnersAlone) {
    const std::vector<KeptFile> files = keptFiles();
    for (const KeptFile& kept : files) {
        SCOPED_TRACE(kept.name);
        TempFolder folder;
        const std::string deep = withDeepMember(kept.sound);
        ASSERT_TRUE(parseStoredJSON(kept.sound).ok());
        ASSERT_FALSE(jsonNestingWithinLimit(deep));
        const fs::path file = folder.write(kept.file, deep);
        kept.readNothingThenSave(file);
        if (kept.aside) {
            std::string keptText;
            ASSERT_TRUE(readWholeFile(folder / *kept.aside, keptText));
            EXPECT_EQ(keptText, deep);
        }
        std::string saved;
        ASSERT_TRUE(readWholeFile(file, saved));
        EXPECT_TRUE(parseStoredJSON(saved).ok()) << saved;
        EXPECT_EQ(modeOf(file), 0600u);
    }
}

// What stands in a kept file's place that cannot be read whole, and how to tell it is still whole.
struct Unreadable {
    const char* name;
    std::function<void(const fs::path& place, const std::string& sound)> make;
    std::function<void(const fs::path& kept, const std::string& sound)> expectWhole;
    bool needsAUserFor000 = false;
};

constexpr std::uintmax_t kHuge = 200u << 20;

TEST(KeptFiles, OneTooLargeAFifoAFolderOrOneNotReadableIsMovedAsideWholeWithOneLine) {
    const Unreadable kinds[] = {
        // Sparse, so it costs nothing; only its size may be looked at.
        {"200 MB",
         [](const fs::path& place, const std::string& sound) {
             writeText(place, sound);
             fs::resize_file(place, kHuge);
         },
         [](const fs::path& kept, const std::string& sound) {
             EXPECT_TRUE(fs::is_regular_file(kept));
             EXPECT_EQ(fs::file_size(kept), kHuge);
             std::string start(sound.size(), '\0');
             std::ifstream(kept, std::ios::binary).read(start.data(), std::streamsize(start.size()));
             EXPECT_EQ(start, sound);
         }},
        {"a FIFO", [](const fs::path& place, const std::string&) { ASSERT_EQ(::mkfifo(place.c_str(), 0644), 0); },
         [](const fs::path& kept, const std::string&) {
             EXPECT_TRUE(fs::is_fifo(kept));
             EXPECT_EQ(modeOf(kept), 0600u) << "what is kept aside is the owner's alone";
         }},
        {"a folder", [](const fs::path& place, const std::string& sound) { writeText(place / "inside.json", sound); },
         [](const fs::path& kept, const std::string& sound) { EXPECT_EQ(readText(kept / "inside.json"), sound); }},
        {"mode 000",
         [](const fs::path& place, const std::string& sound) {
             writeText(place, sound);
             fs::permissions(place, fs::perms::none);
         },
         [](const fs::path& kept, const std::string& sound) {
             EXPECT_EQ(modeOf(kept), 0u);
             fs::permissions(kept, fs::perms::owner_read);
             EXPECT_EQ(readText(kept), sound);
         },
         true},
    };
    for (const Unreadable& kind : kinds) {
        if (kind.needsAUserFor000 && ::geteuid() == 0) {
            std::cout << "[ skipped  ] " << kind.name << ": root reads a file of mode 000\n";
            continue;
        }
        for (const KeptFile& kept : keptFiles()) {
            SCOPED_TRACE(std::string(kind.name) + " as the " + kept.name);
            TempFolder folder;
            const fs::path file = folder / kept.file;
            kind.make(file, kept.sound);
            LogCapture log;
            kept.readNothingThenSave(file);
            const auto said = log.messages(LogLevel::Warning).size() + log.messages(LogLevel::Error).size();
            EXPECT_EQ(said, 1u);
            for (const LogRecord& record : log.records) EXPECT_NE(record.message.find(kept.file), std::string::npos);
            ASSERT_TRUE(kept.aside);
            kind.expectWhole(folder / *kept.aside, kept.sound);
            std::string saved;
            ASSERT_TRUE(readWholeFile(file, saved));
            EXPECT_TRUE(parseStoredJSON(saved).ok()) << saved;
            EXPECT_EQ(modeOf(file), 0600u);
        }
    }
}

// Every store keeps each damage once: one put back that an earlier copy holds adds no copy, and
// another takes a name of its own beside every earlier copy. The person's own copy of the same
// bytes under another name stays as it is.
TEST(KeptFiles, EachDamageIsKeptOnceBesideEveryEarlierCopy) {
    for (const KeptFile& kept : keptFiles()) {
        SCOPED_TRACE(kept.name);
        ASSERT_TRUE(kept.aside);
        TempFolder folder;
        const fs::path file = folder / kept.file;
        const std::string stem = file.stem().string();
        const std::string first = withDeepMember(kept.sound);
        const std::string second = first + "\n";
        // An earlier start's copy, and the person's own beside it.
        folder.write(*kept.aside, first);
        folder.write(stem + ".backup.json", first);
        std::map<std::string, std::string> expected = {{*kept.aside, first}, {stem + ".backup.json", first}};
        const struct {
            const std::string& damage;
            std::optional<std::string> keptAs;  // a new copy, if any
        } rounds[] = {
            {first, std::nullopt},
            {second, stem + ".unreadable-2.json"},
            {first, std::nullopt},
            {second, std::nullopt},
        };
        for (const auto& round : rounds) {
            writeText(file, round.damage);
            kept.readNothingThenSave(file);
            if (round.keptAs) expected[*round.keptAs] = round.damage;
            std::map<std::string, std::string> found;
            for (const auto& entry : fs::directory_iterator(folder.path())) {
                const std::string name = entry.path().filename().string();
                if (name != kept.file && entry.is_regular_file()) found[name] = readText(entry.path());
            }
            // The texts are ten thousand levels deep: a failure names the files alone.
            std::string names;
            for (const auto& [name, text] : found) names += name + (expected.count(name) ? " " : " (new) ");
            EXPECT_TRUE(found == expected) << round.keptAs.value_or("no new copy") << ": " << names;
            EXPECT_TRUE(parseStoredJSON(readText(file)).ok()) << "the store saved its own file";
        }
    }
}

TEST(KeptFiles, OneThatCannotBeMovedAsideIsLeftAsItIsAndNeverWrittenOver) {
    // The settings and the layout are read before anything else runs: what they cannot move
    // stays, and this run's changes stay in memory.
    if (::geteuid() == 0) {
        std::cout << "[ skipped  ] root may write in a folder of mode 0500\n";
        return;
    }
    for (const std::string name : {"app.nimbril.mac.json", "layout.json"}) {
        SCOPED_TRACE(name);
        TempFolder folder;
        const fs::path file = folder / name;
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
        LogCapture log;
        if (name == "layout.json") {
            LayoutStore store(file, [] { return NotchLayout{}; });
            NotchLayout changed;
            changed.tools = {"tool.qr"};
            store.replace(changed);
            EXPECT_EQ(store.layout(), changed);
        } else {
            FileDefaultsStore store(file);
            store.set("settings.peekEnabled", false);
            EXPECT_TRUE(store.value("settings.peekEnabled"));
        }
        fs::permissions(folder.path(), fs::perms::owner_all);
        EXPECT_TRUE(fs::is_fifo(file));
        EXPECT_EQ(log.records.size(), 1u);
    }
}

}  // namespace kept_files_test
}  // namespace nimbril::testing
