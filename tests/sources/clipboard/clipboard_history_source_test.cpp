#include "app/sources/builtins/clipboard/clipboard_history_source.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/platform/clock.h"
#include "app/platform/defaults/memory_defaults_store.h"
#include "app/platform/destinations/system_destinations.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/pasteboard/fake_system_clipboard.h"
#include "app/platform/pasteboard/frontmost_app.h"
#include "app/platform/pasteboard/paste_keys.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "app/platform/system_events/system_events.h"
#include "app/sources/builtin_descriptors.h"
#include "app/sources/source_context.h"
#include "app/system/preferences_store.h"
#include "tests/sources/source_test_support.h"

namespace nimbril::testing {
namespace clipboard_history_source_test {

constexpr double kStart = 1'700'000'000;
constexpr const char* kCardID = "builtin.clipboardhistory/history";
constexpr const char* kToken =
    "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJzdWIiOiIxMjM0NTY3ODkwIiwibmFtZSI6IkFkYSJ9.c2lnbmF0dXJl";

// The source over a fake clipboard, paste keys and system events, on a manual clock.
class ClipboardHistorySourceTest : public ::testing::Test {
protected:
    void start() {
        SourceContext::Setup setup;
        setup.source = VeskSource{"builtin.clipboardhistory", "Clipboard History", "list.clipboard", std::nullopt};
        setup.receive = [this](VeskMessage message, const VeskSource&) { sent.push_back(std::move(message)); };
        setup.preferenceDefinitions = BuiltinDescriptors::clipboardHistory().preferences;
        setup.preferences = preferences;
        setup.clock = &clock;
        context = std::make_shared<SourceContext>(std::move(setup));
        SourceContext::Links links;
        links.openTool = [this](const std::string& tool, const ToolInput& input) { opened.emplace_back(tool, input); };
        links.closeNotch = [this] { shell.push_back("close at " + std::to_string(clock.now() - kStart)); };
        links.makeWayForSystemPrompt = [this] { shell.push_back("make way"); };
        context->setLinks(std::move(links));
        source = std::make_unique<ClipboardHistorySource>(
            context, history,
            ClipboardHistorySource::Ports{.clipboard = {board, images, keys, front},
                                          .scheduler = scheduler,
                                          .events = events,
                                          .destinations = destinations});
        source->start();
    }

    void setOption(const char* name, bool on) {
        const auto& definitions = BuiltinDescriptors::clipboardHistory().preferences;
        const auto* definition = &*std::find_if(definitions.begin(), definitions.end(),
                                                [&](const PreferenceDefinition& d) { return d.name == name; });
        preferences->setValue(PreferenceValue(on), name, "builtin.clipboardhistory", definition);
        if (source) source->preferenceChanged(name);
    }

    void copyText(const std::string& text) { board.copy({{}, text, {}}); }
    void tick(double seconds = 1) {
        clock.advance(seconds);
        scheduler.advance(0);
    }
    void press(const std::string& action) { source->perform(action, kCardID, std::nullopt); }

    VeskPayload card() const {
        const auto cards = sentCards(sent, kCardID);
        EXPECT_FALSE(cards.empty());
        return cards.empty() ? VeskPayload{} : cards.back();
    }
    std::vector<std::string> previews() const {
        std::vector<std::string> list;
        const VeskPayload shown = card();
        if (const auto* clips = std::get_if<ClipsContent>(&shown.content.storage))
            for (const auto& clip : clips->clips) list.push_back(clip.preview);
        return list;
    }
    std::vector<std::string> actionIDs() const {
        std::vector<std::string> list;
        for (const auto& action : card().actions) list.push_back(action.id);
        return list;
    }
    std::string subtitle() const { return card().subtitle.value_or(""); }

    ManualClock clock{kStart};
    ManualScheduler scheduler{clock};
    FakeSystemClipboard board;
    FakeImageProbe images;
    FakePasteKeys keys;
    FakeFrontmostApp front;
    FakeSystemEvents events;
    RecordingSystemDestinations destinations;
    ClipHistory history;
    std::shared_ptr<PreferencesStore> preferences = std::make_shared<PreferencesStore>(
        std::make_shared<MemoryDefaultsStore>(), std::make_shared<MemorySecretsStore>());
    std::vector<VeskMessage> sent;
    std::vector<std::pair<std::string, ToolInput>> opened;
    std::vector<std::string> shell;
    std::shared_ptr<SourceContext> context;
    std::unique_ptr<ClipboardHistorySource> source;
};

TEST_F(ClipboardHistorySourceTest, EmptyCardInvitesACopy) {
    start();
    EXPECT_EQ(card().title, "Clipboard History");
    EXPECT_EQ(card().icon, "list.clipboard");
    EXPECT_EQ(subtitle(), "Copy something and it shows up here");
    EXPECT_TRUE(actionIDs().empty());
}

TEST_F(ClipboardHistorySourceTest, FirstCheckReadsWhatIsAlreadyCopied) {
    copyText("already there");
    start();
    EXPECT_EQ(previews(), std::vector<std::string>{"already there"});
    EXPECT_EQ(actionIDs(), std::vector<std::string>{"clear"});
    EXPECT_EQ(card().actions.back().label, "Clear History");
}

TEST_F(ClipboardHistorySourceTest, PollRecordsEachCopyOnceASecondAndReadsNothingWhileUnchanged) {
    start();
    copyText("one");
    tick(0.5);
    EXPECT_TRUE(history.clips().empty());
    tick(0.5);
    EXPECT_EQ(previews(), std::vector<std::string>{"one"});
    const int reads = board.reads;
    tick();
    tick();
    EXPECT_EQ(board.reads, reads);
    copyText("two");
    tick();
    EXPECT_EQ(previews(), (std::vector<std::string>{"two", "one"}));
    EXPECT_EQ(subtitle(), "two");
}

// A copy whose app takes a while to name is recorded and shown at once; its app fills in on the
// card when the name comes. An answer for a clip that went, or after the source is gone, changes
// nothing.
TEST_F(ClipboardHistorySourceTest, AnAppNamedLaterFillsInItsClip) {
    front.current = "Editor";
    front.answersLater = true;
    start();
    const auto apps = [this] {
        std::vector<std::string> list;
        const VeskPayload shown = card();
        if (const auto* clips = std::get_if<ClipsContent>(&shown.content.storage))
            for (const auto& clip : clips->clips) list.push_back(clip.app.value_or("-"));
        return list;
    };
    copyText("one");
    tick();
    EXPECT_EQ(previews(), std::vector<std::string>{"one"});
    EXPECT_EQ(apps(), std::vector<std::string>{"-"});
    EXPECT_EQ(front.waiting(), 1u);
    front.answer();
    EXPECT_EQ(apps(), std::vector<std::string>{"Editor"});
    // Found by its app's name too.
    EXPECT_TRUE(std::get<ClipsContent>(card().content.storage).clips[0].search.value_or("").starts_with("editor "));

    // Removed before its app is named: the answer finds nothing to name.
    copyText("two");
    tick();
    press("remove:" + history.clips().front().id);
    front.answer();
    EXPECT_EQ(previews(), std::vector<std::string>{"one"});
    EXPECT_EQ(apps(), std::vector<std::string>{"Editor"});

    // No name: the clip stays without an app.
    front.current.reset();
    copyText("three");
    tick();
    front.answer();
    EXPECT_EQ(apps(), (std::vector<std::string>{"-", "Editor"}));

    // Known at once, the app is on the clip from the start.
    front.answersLater = false;
    front.current = "Terminal";
    copyText("four");
    tick();
    EXPECT_EQ(apps(), (std::vector<std::string>{"Terminal", "-", "Editor"}));

    // The source is gone before the name comes: the history is left as it was.
    front.answersLater = true;
    copyText("five");
    tick();
    source.reset();
    front.answer();
    EXPECT_EQ(history.clips().front().text, "five");
    EXPECT_EQ(history.clips().front().app, std::nullopt);
}

TEST_F(ClipboardHistorySourceTest, PickCopiesBackAndMovesToTheTopWithoutTypingWhilePasteIsOff) {
    start();
    copyText("first");
    tick();
    copyText("second");
    tick();
    const Clip first = history.clips().back();
    tick(5);
    press("copy:" + first.id);
    ASSERT_EQ(board.written.size(), 1u);
    EXPECT_EQ(board.written[0].text, "first");
    EXPECT_EQ(history.clips().front().id, first.id);
    EXPECT_EQ(history.clips().front().copiedAt, kStart + 7);
    tick();
    scheduler.advance(5);
    EXPECT_EQ(keys.posts, 0);
    EXPECT_TRUE(shell.empty());
    EXPECT_EQ(history.clips().size(), 2u);
}

TEST_F(ClipboardHistorySourceTest, PickWithPasteClosesTheNotchAndPastesLater) {
    setOption("paste", true);
    start();
    copyText("first");
    tick();
    EXPECT_EQ(card().content.storage.index(), LayoutContent::Storage(ClipsContent{}).index());
    EXPECT_EQ(std::get<ClipsContent>(card().content.storage).pastes, true);
    press("copy:" + history.clips().front().id);
    EXPECT_EQ(shell, std::vector<std::string>{"close at 1.000000"});
    scheduler.advance(0.17);
    EXPECT_EQ(keys.posts, 0);
    scheduler.advance(0.01);
    EXPECT_EQ(keys.posts, 1);
    // The poll does not take the pick for a new copy.
    tick();
    EXPECT_EQ(history.clips().size(), 1u);
}

TEST_F(ClipboardHistorySourceTest, WithoutTrustPickOnlyCopiesAndTheCardOffersAllowPasting) {
    keys.trusted = false;
    start();
    copyText("first");
    tick();
    setOption("paste", true);
    EXPECT_EQ(shell, std::vector<std::string>{"make way"});
    EXPECT_EQ(keys.asks, 1);
    EXPECT_EQ(actionIDs(), (std::vector<std::string>{"allowPasting", "clear"}));
    EXPECT_EQ(card().actions[0].label, "Allow Pasting…");
    press("copy:" + history.clips().front().id);
    scheduler.advance(1);
    EXPECT_EQ(keys.posts, 0);
    EXPECT_EQ(shell.size(), 1u);
    press("allowPasting");
    EXPECT_EQ(destinations.opened, std::vector<std::string>{"settings:accessibility"});
}

TEST_F(ClipboardHistorySourceTest, ClearAndUndoWithinTenSeconds) {
    start();
    copyText("alpha");
    tick();
    copyText("beta");
    tick();
    press("clear");
    EXPECT_EQ(subtitle(), "History cleared");
    EXPECT_EQ(actionIDs(), std::vector<std::string>{"undo"});
    copyText("alpha");
    tick();
    press("undo");
    EXPECT_EQ(previews(), (std::vector<std::string>{"alpha", "beta"}));
    EXPECT_EQ(history.clips().size(), 2u);

    press("clear");
    tick(10);
    EXPECT_EQ(subtitle(), "Copy something and it shows up here");
    press("undo");
    EXPECT_TRUE(history.clips().empty());
}

TEST_F(ClipboardHistorySourceTest, SecondClearReplacesWhatUndoRestores) {
    start();
    copyText("alpha");
    tick();
    press("clear");
    copyText("beta");
    tick();
    press("clear");
    press("undo");
    EXPECT_EQ(previews(), std::vector<std::string>{"beta"});
}

TEST_F(ClipboardHistorySourceTest, LockForgetsOnlyWhenAskedAndOffersNoUndo) {
    start();
    copyText("alpha");
    tick();
    events.send(SystemEvent::locked);
    EXPECT_EQ(history.clips().size(), 1u);
    setOption("clearOnLock", true);
    press("clear");
    press("undo");
    events.send(SystemEvent::locked);
    EXPECT_TRUE(history.clips().empty());
    EXPECT_EQ(subtitle(), "Copy something and it shows up here");
    press("undo");
    EXPECT_TRUE(history.clips().empty());
}

TEST_F(ClipboardHistorySourceTest, SleepingScreensAndAnotherSessionStopThePoll) {
    start();
    const std::vector<std::pair<SystemEvent, SystemEvent>> pauses{
        {SystemEvent::screensAsleep, SystemEvent::screensAwake},
        {SystemEvent::sessionInactive, SystemEvent::sessionActive}};
    for (const auto& [stop, resume] : pauses) {
        events.send(stop);
        copyText(std::string("during ") + (stop == SystemEvent::screensAsleep ? "sleep" : "switch"));
        const std::size_t before = history.clips().size();
        tick(3);
        EXPECT_EQ(history.clips().size(), before);
        events.send(resume);
        tick();
        EXPECT_EQ(history.clips().size(), before + 1);
    }
}

TEST_F(ClipboardHistorySourceTest, ToolActionOpensTheToolWithTheTrimmedText) {
    start();
    copyText("  {\"a\": 1}\n");
    tick();
    const std::string id = history.clips().front().id;
    EXPECT_EQ(actionIDs(), (std::vector<std::string>{"tool:" + id, "clear"}));
    EXPECT_EQ(card().actions[0].label, "Format JSON");
    press("tool:" + id);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, "tool.json");
    EXPECT_EQ(opened[0].second, ToolInput::text("{\"a\": 1}"));
    press("tool:missing");
    press("copy:missing");
    press("remove:missing");
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(board.written.empty());
}

TEST_F(ClipboardHistorySourceTest, TokenIsHiddenButDecodeStillOpensIt) {
    start();
    copyText(kToken);
    tick();
    EXPECT_EQ(subtitle(), "JWT · hidden");
    const VeskPayload shown = card();
    const auto& clips = std::get<ClipsContent>(shown.content.storage).clips;
    EXPECT_EQ(clips.front().isPrivate, true);
    EXPECT_EQ(card().actions[0].label, "Decode JWT");
    press(card().actions[0].id);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], (std::pair<std::string, ToolInput>{"tool.jwt", ToolInput::text(kToken)}));
}

TEST_F(ClipboardHistorySourceTest, ToolIdsByKind) {
    const std::vector<std::pair<std::string, std::string>> cases{{"curl https://example.com", "tool.http"},
                                                                 {"https://example.com/x", "tool.http"},
                                                                 {"#aabbcc", "tool.color"},
                                                                 {"1685577600", "tool.timestamp"},
                                                                 {"SGVsbG8sIFdvcmxkIQ==", "tool.encode"},
                                                                 {"123e4567-e89b-12d3-a456-426614174000", "tool.uuid"}};
    start();
    for (const auto& [text, tool] : cases) {
        copyText(text);
        tick();
        press("tool:" + history.clips().front().id);
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(opened.back().first, tool) << text;
    }
}

TEST_F(ClipboardHistorySourceTest, RemoveTakesOneClipOff) {
    start();
    copyText("alpha");
    tick();
    copyText("beta");
    tick();
    press("remove:" + history.clips().front().id);
    EXPECT_EQ(previews(), std::vector<std::string>{"alpha"});
}

TEST_F(ClipboardHistorySourceTest, DeletedFilesVanishAtTheNextFocus) {
    start();
    board.copy({{"file:///nonexistent-folder-for-this-test/a.txt"}, std::nullopt, {}});
    tick();
    EXPECT_EQ(previews(), std::vector<std::string>{"a.txt"});
    context->demand = SourceDemand::Focused;
    source->demandChanged(SourceDemand::Focused);
    EXPECT_EQ(subtitle(), "Copy something and it shows up here");
}

TEST_F(ClipboardHistorySourceTest, AccessThatAsksShowsNoClipsAndOffersTheUnreadCopy) {
    start();
    copyText("https://example.com");
    tick();
    board.accessNow = PasteAccess::asks;
    tick();
    EXPECT_EQ(subtitle(), "Needs “Always Allow” pasting");
    EXPECT_TRUE(previews().empty());
    EXPECT_EQ(actionIDs(), std::vector<std::string>{"settings"});
    EXPECT_EQ(card().actions[0].role, VeskAction::Role::Primary);

    board.patternNow = ClipboardPattern::webAddress;
    copyText("https://example.org/page");
    context->demand = SourceDemand::Focused;
    source->demandChanged(SourceDemand::Focused);
    EXPECT_EQ(actionIDs(), (std::vector<std::string>{"openUnread", "settings"}));
    EXPECT_EQ(card().actions[0].label, "Open Link in HTTP");
    press("openUnread");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], (std::pair<std::string, ToolInput>{"tool.http", ToolInput::text("https://example.org/page")}));
    EXPECT_EQ(history.clips().size(), 1u);

    // A new copy while reading is not allowed drops the stale offer.
    copyText("something else");
    tick();
    EXPECT_EQ(actionIDs(), std::vector<std::string>{"settings"});
    press("settings");
    EXPECT_EQ(destinations.opened, std::vector<std::string>{"settings:privacy"});

    board.accessNow = PasteAccess::allowed;
    tick();
    EXPECT_EQ(previews(), std::vector<std::string>{"example.com"});

    board.accessNow = PasteAccess::denied;
    tick();
    EXPECT_EQ(subtitle(), "Pasting is off for Nimbril");
    EXPECT_TRUE(previews().empty());
}

TEST_F(ClipboardHistorySourceTest, StopKeepsTheHistoryButEndsTheUndoAndThePoll) {
    start();
    copyText("alpha");
    tick();
    press("clear");
    source->stop();
    copyText("beta");
    tick(20);
    EXPECT_TRUE(history.clips().empty());
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

}  // namespace clipboard_history_source_test
}  // namespace nimbril::testing
