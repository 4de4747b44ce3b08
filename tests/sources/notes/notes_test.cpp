#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/model/note_content.h"
#include "app/model/unicode_text.h"
#include "app/platform/clock.h"
#include "app/sources/builtin_descriptors.h"
#include "app/sources/builtins/notes/notes_presenter.h"
#include "app/sources/builtins/notes/notes_source.h"
#include "app/sources/builtins/notes/notes_store.h"
#include "app/sources/source_context.h"
#include "tests/sources/source_test_support.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace notes_test {

constexpr double kNow = 1'700'000'000.75;  // 2023-11-14T22:13:20.750Z
constexpr const char* kCardID = "builtin.notes/page";

std::string fileText(const std::filesystem::path& path) {
    std::string contents;
    std::ifstream file(path);
    contents.assign(std::istreambuf_iterator<char>(file), {});
    return contents;
}

class NotesTest : public ::testing::Test {
protected:
    std::unique_ptr<NotesSource> startSource(NotesStore& store) {
        SourceContext::Setup setup;
        setup.source = VeskSource{"builtin.notes", "Notes", "note.text", std::nullopt};
        setup.receive = [this](VeskMessage message, const VeskSource&) { sent.push_back(std::move(message)); };
        setup.clock = &clock;
        context = std::make_shared<SourceContext>(std::move(setup));
        auto source = std::make_unique<NotesSource>(context, store);
        source->start();
        return source;
    }
    VeskPayload card() const {
        const auto cards = sentCards(sent, kCardID);
        EXPECT_FALSE(cards.empty());
        return cards.empty() ? VeskPayload{} : cards.back();
    }

    TempFolder folder;
    std::filesystem::path file = folder.path() / "Support" / "notes.json";
    ManualClock clock{kNow};
    std::vector<VeskMessage> sent;
    std::shared_ptr<SourceContext> context;
};

TEST_F(NotesTest, CardOffersCopyOnlyWhenThePageHoldsMoreThanWhiteSpace) {
    for (const std::string blank : {"", "  \n\t\n "}) {
        const ShownVesk card = NotesPresenter::vesk(blank);
        EXPECT_EQ(std::get<NoteContent>(card.content.storage), (NoteContent{blank, true, "Write something"}));
        EXPECT_TRUE(card.actions.empty());
    }
    const ShownVesk card = NotesPresenter::vesk("  milk\n");
    ASSERT_EQ(card.actions.size(), 1u);
    EXPECT_EQ(card.actions[0].id, "copy");
    EXPECT_EQ(card.actions[0].label, "Copy");
    EXPECT_EQ(card.actions[0].icon, "doc.on.doc");
    EXPECT_EQ(card.actions[0].copy, "  milk\n");
    EXPECT_EQ(card.title, "Notes");
    EXPECT_EQ(card.subtitle, std::nullopt);
}

TEST_F(NotesTest, EditIsStoredAndShownAndSurvivesARestart) {
    {
        NotesStore store(file);
        const auto source = startSource(store);
        EXPECT_EQ(std::get<NoteContent>(card().content.storage).text, "");
        source->perform("edit", kCardID, "buy milk\n");
        EXPECT_EQ(std::get<NoteContent>(card().content.storage).text, "buy milk\n");
        EXPECT_EQ(card().actions.size(), 1u);
        source->perform("other", kCardID, "ignored");
        source->perform("edit", kCardID, std::nullopt);
        EXPECT_EQ(store.text(), "buy milk\n");
    }
    EXPECT_EQ(fileText(file), "{\n  \"editedAt\": \"2023-11-14T22:13:20Z\",\n  \"text\": \"buy milk\\n\"\n}\n");
    NotesStore reopened(file);
    EXPECT_EQ(reopened.text(), "buy milk\n");
    EXPECT_EQ(reopened.editedAt(), 1'700'000'000);
}

TEST_F(NotesTest, SameTextTwiceWritesOnceAndKeepsTheFirstTime) {
    NotesStore store(file);
    const auto source = startSource(store);
    source->perform("edit", kCardID, "note");
    std::filesystem::remove(file);
    clock.advance(60);
    source->perform("edit", kCardID, "note");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(store.editedAt(), kNow);
}

TEST_F(NotesTest, EditKeepsTwentyThousandCharactersCountingAnEmojiSequenceOnce) {
    NotesStore store(std::nullopt);
    const auto source = startSource(store);
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";  // one character, five code points
    std::string long_;
    for (int i = 0; i < 25'000; ++i) long_ += i % 2 ? "a" : family;
    source->perform("edit", kCardID, long_);
    EXPECT_EQ(characterCount(store.text()), 20'000u);
    EXPECT_EQ(store.text(), prefixCharacters(long_, 20'000));
    EXPECT_TRUE(store.text().ends_with("a"));
}

struct LoadCase {
    std::string name;
    std::string contents;
    std::string text;
    std::optional<double> editedAt;
};

class NotesLoadTable : public ::testing::TestWithParam<LoadCase> {};

TEST_P(NotesLoadTable, LoadsOnlyTheWrittenForm) {
    TempFolder folder;
    const auto file = folder.path() / "notes.json";
    std::ofstream(file) << GetParam().contents;
    NotesStore store(file);
    EXPECT_EQ(store.text(), GetParam().text);
    EXPECT_EQ(store.editedAt(), GetParam().editedAt);
}

INSTANTIATE_TEST_SUITE_P(
    Files, NotesLoadTable,
    ::testing::Values(
        LoadCase{"TextAndTime", R"({"editedAt":"2023-11-14T22:13:20Z","text":"hi"})", "hi", 1'700'000'000},
        LoadCase{"NoTime", R"({"text":"hi"})", "hi", std::nullopt},
        LoadCase{"FractionalTime", R"({"editedAt":"2023-11-14T22:13:20.5Z","text":"hi"})", "", std::nullopt},
        LoadCase{"OffsetTime", R"({"editedAt":"2023-11-14T23:13:20+01:00","text":"hi"})", "", std::nullopt},
        LoadCase{"NoText", R"({"editedAt":"2023-11-14T22:13:20Z"})", "", std::nullopt},
        LoadCase{"NotJson", "notes", "", std::nullopt}),
    [](const auto& info) { return info.param.name; });

TEST_F(NotesTest, UnreadableFileIsMovedAsideOnceBeforeTheFirstEdit) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "{ broken";
    NotesStore store(file);
    EXPECT_EQ(store.text(), "");
    EXPECT_EQ(fileText(file), "{ broken");
    store.edit("first", kNow);
    const auto aside = file.parent_path() / "notes.unreadable.json";
    EXPECT_EQ(fileText(aside), "{ broken");
    EXPECT_NE(fileText(file).find("first"), std::string::npos);
    store.edit("second", kNow + 1);
    EXPECT_EQ(fileText(aside), "{ broken");
    EXPECT_NE(fileText(file).find("second"), std::string::npos);
}

TEST_F(NotesTest, DeletedSupportFolderIsMadeAgainByTheNextEdit) {
    NotesStore store(file);
    store.edit("one", kNow);
    std::filesystem::remove_all(file.parent_path());
    store.edit("two", kNow + 1);
    EXPECT_NE(fileText(file).find("two"), std::string::npos);
}

TEST_F(NotesTest, StoreWithoutAFileNeverWritesOrLogs) {
    LogCapture logs;
    NotesStore store(std::nullopt);
    store.edit("kept in memory", kNow);
    EXPECT_EQ(store.text(), "kept in memory");
    EXPECT_TRUE(logs.records.empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(NotesTest, SaveFailureIsLoggedAndTheEditStaysInMemory) {
    std::ofstream(folder.path() / "Support") << "a file where the folder should be";
    LogCapture logs;
    NotesStore store(file);
    store.edit("kept", kNow);
    EXPECT_EQ(store.text(), "kept");
    EXPECT_EQ(logs.messages(LogLevel::Error, "Couldn’t save notes: ").size(), 1u);
}

TEST_F(NotesTest, StoppedSourceShowsNothingMore) {
    NotesStore store(std::nullopt);
    const auto source = startSource(store);
    source->stop();
    const std::size_t shown = sentCards(sent, kCardID).size();
    store.edit("later", kNow);
    EXPECT_EQ(sentCards(sent, kCardID).size(), shown);
}

}  // namespace notes_test
}  // namespace nimbril::testing
