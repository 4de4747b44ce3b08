// The files the application keeps for the person and writes back (the settings suites, the
// layout, the custom vesks, the checklist, the notes, the shelf's record), each over a real file:
// one that would read but for its nesting is read as unreadable, what it held is kept where that
// store keeps an unreadable file, and the next save writes a file only its owner may read.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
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

TEST(KeptFiles, OneNestedTooDeeplyIsUnreadableAndTheNextSaveIsTheOwnersAlone) {
    NotchLayout layout;
    layout.tools = {"tool.json"};
    const std::vector<KeptFile> files = {
        {"settings suite", "app.nimbril.mac.json", R"({"settings.peekEnabled":true})",
         [](const fs::path& file) {
             FileDefaultsStore store(file);
             EXPECT_TRUE(store.keys().empty());
             store.set("settings.peekEnabled", false);
         },
         "app.nimbril.mac.unreadable.json"},
        {"layout", "layout.json", encodeNotchLayout(layout).dump(),
         [&layout](const fs::path& file) {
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
         "custom-vesks.json.unreadable"},
        {"checklist", "checklist.json", ChecklistStore::encode({{{"a1", "Milk"}}, {}}),
         [](const fs::path& file) {
             ChecklistStore store(file, [] { return 0.0; });
             EXPECT_TRUE(store.items().empty());
             store.add("Bread");
         },
         "checklist.json.unreadable"},
        {"notes", "notes.json", NotesStore::encode({"Call Ada", std::nullopt}),
         [](const fs::path& file) {
             NotesStore store(file);
             EXPECT_EQ(store.text(), "");
             store.edit("Call Grace", 1.0);
         },
         "notes.json.unreadable"},
        // The record names copies in the shelf's own folder; an unreadable one puts nothing there.
        {"shelf record", "kept.json", R"([{"path":"/elsewhere","addedAt":1}])",
         [](const fs::path& file) {
             const ShelfKeeper keeper(file.parent_path());
             EXPECT_TRUE(keeper.load().empty());
             keeper.save({});
         },
         std::nullopt},
    };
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

}  // namespace kept_files_test
}  // namespace nimbril::testing
