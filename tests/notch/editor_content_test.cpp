// The editor's panel, tray, dock and inspector as their views read them: a search asked for by
// typing, the dock's adds and Return, the directory's listings, and the inspector's presses, each
// one change of the draft.
#include "app/notch/editor_content.h"
#include "app/notch/editor_panel_values.h"

#include "app/layout/layout_store.h"
#include "app/notch/arrangement_values.h"
#include "app/notch/ear_chip_look_value.h"
#include "app/notch/layout_editor_model.h"
#include "app/notch/notch_data.h"
#include "app/tools/tool_registry.h"
#include "tests/store/store_test_support.h"
#include "tests/support/notch_data_wiring.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace editor_content_test {

CatalogEntry entry(std::string id, std::string title, CatalogEntry::Kind kind = CatalogEntry::Kind::builtin) {
    CatalogEntry made;
    made.id = std::move(id);
    made.title = std::move(title);
    made.kind = kind;
    return made;
}

DirectoryListing listing(std::string id, std::string title) {
    DirectoryListing made;
    made.id = std::move(id);
    made.title = std::move(title);
    made.author = "Ann";
    return made;
}

// Counts the emissions of one signal.
struct Count {
    template <typename Sender, typename Signal>
    Count(Sender* sender, Signal signal) {
        QObject::connect(sender, signal, [this] { ++n; });
    }
    int count() const { return n; }
    int n = 0;
};

class EditorContentTest : public testing::StoreTest {
protected:
    EditorContentTest() {
        wiring.catalog.entries = [] {
            return std::vector<CatalogEntry>{entry("builtin.timer", "Timer"), entry("builtin.weather", "Weather"),
                                             entry("tool.ruler", "Ruler", CatalogEntry::Kind::tool)};
        };
        wiring.directory.listings = [this] { return listings; };
    }
    static NotchLayout opened() {
        NotchLayout layout;
        layout.left = {{"builtin.timer"}};
        return layout;
    }
    EditorContent& make() {
        content = std::make_unique<EditorContent>(editor, data, wiring.directory, scheduler, ports);
        return *content;
    }

    LayoutStore layouts{std::nullopt, [] { return NotchLayout{}; }};
    ToolRegistry tools;
    NotchDataWiring wiring;
    NotchData data{wiring.over(store, layouts, tools)};
    std::vector<DirectoryListing> listings;
    std::vector<std::string> calls;
    EditorContent::Ports ports{[this](bool commit) { calls.push_back(commit ? "finish:save" : "finish:drop"); },
                               [this](bool needed) { calls.push_back(needed ? "keyboard:on" : "keyboard:off"); },
                               [this](const std::string& id) { calls.push_back("settings:" + id); }};
    LayoutEditorModel editor{opened(), {}};
    std::unique_ptr<EditorContent> content;
};

TEST_F(EditorContentTest, TypingAsksForTheFieldAndLandsInTheQueryFortyMillisecondsLater) {
    EditorContent& dock = make();
    Count focus(&dock, &EditorContent::focusSearch);
    Count queries(&editor, &LayoutEditorModel::queryChanged);
    editor.editor().typeIntoSearch("a");
    editor.changed();
    editor.editor().typeIntoSearch("b");
    editor.changed();
    EXPECT_EQ(editor.editor().searchRequests, 1);
    EXPECT_EQ(focus.count(), 1) << "one request for the burst";
    scheduler.advance(0.039);
    EXPECT_EQ(dock.addQuery(), "");
    scheduler.advance(0.001);
    EXPECT_EQ(dock.addQuery(), "ab");
    EXPECT_EQ(queries.count(), 1) << "the pending text lands as one change";
    EXPECT_TRUE(editor.editor().pendingSearch.empty());
}

TEST_F(EditorContentTest, APendingSearchOutlivingTheContentDoesNothing) {
    make();
    editor.editor().typeIntoSearch("a");
    editor.changed();
    content.reset();
    scheduler.advance(1);
    EXPECT_EQ(editor.editor().addQuery, "");
}

TEST_F(EditorContentTest, ReturnAddsTheFirstCandidateElseOpensTheFirstListingElseNothing) {
    EditorContent& dock = make();
    struct Case {
        const char* name;
        std::string query;
        std::vector<DirectoryListing> listings;
        bool happened;
        std::vector<std::string> calls;
        std::vector<std::optional<std::string>> opened;
    };
    const Case cases[] = {
        {"an addable entry", "wea", {}, true, {}, {}},
        {"only placed entries, a listing", "ti", {listing("x.tide", "Tides")}, true, {"finish:save"}, {"x.tide"}},
        {"nothing", "zzz", {listing("x.tide", "Tides")}, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor.editor().draft = opened();
        listings = c.listings;
        calls.clear();
        wiring.calls.openedInDirectory.clear();
        dock.setAddQuery(QString::fromStdString(c.query));
        EXPECT_EQ(dock.submitSearch(), c.happened);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(wiring.calls.openedInDirectory, c.opened);
        EXPECT_EQ(dock.addQuery().toStdString(), c.query) << "the query is kept";
    }
    dock.setAddQuery("wea");
    dock.submitSearch();
    ASSERT_EQ(editor.editor().draft.panel.size(), 1u);
    EXPECT_EQ(editor.editor().draft.panel[0].key, "builtin.weather");
}

TEST_F(EditorContentTest, TheDockListsNotesAndAddsByClick) {
    listings = {listing("x.1", "One"), listing("x.2", "Two"), listing("x.3", "Three"), listing("x.4", "Four")};
    EditorContent& dock = make();
    dock.dockShown();
    EXPECT_EQ(wiring.calls.directoryRefreshes, 1);
    ASSERT_EQ(dock.dockGroups().size(), 2);
    const QVariantList first = dock.dockGroups()[0].toMap()["entries"].toList();
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(first[0].toMap()["id"], "builtin.weather") << "addable first";
    EXPECT_EQ(first[1].toMap()["placed"], "In your notch");
    EXPECT_EQ(dock.dockListings().size(), 3);
    EXPECT_TRUE(dock.showsBrowseAll());
    dock.addFromDock("tool.ruler");
    EXPECT_EQ(editor.editor().draft.tools, (std::vector<std::string>{"tool.ruler"}));
    const QVariantList tools = dock.dockGroups()[1].toMap()["entries"].toList();
    EXPECT_EQ(tools[0].toMap()["placed"], "In your tray");
    dock.setAddQuery("o");
    EXPECT_FALSE(dock.showsBrowseAll());
    dock.openListing("");
    EXPECT_EQ(calls, (std::vector<std::string>{"finish:save"}));
    EXPECT_EQ(wiring.calls.openedInDirectory, (std::vector<std::optional<std::string>>{std::nullopt}));
    dock.searchFocused(true);
    dock.searchFocused(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"finish:save", "keyboard:on", "keyboard:off"}));
}

TEST_F(EditorContentTest, EachInspectorPressIsOneChangeOfTheDraft) {
    EditorContent& inspector = make();
    editor.toggleSelection("left", "builtin.timer");
    Count drafts(&editor, &LayoutEditorModel::draftChanged);
    const QVariantMap shown = inspector.inspector();
    EXPECT_EQ(shown["title"], "Timer");
    EXPECT_TRUE(shown["showsRule"].toBool());
    EXPECT_FALSE(shown["showsNotch"].toBool());
    EXPECT_EQ(shown["rule"], "always");

    inspector.chooseRule("alerts");
    EXPECT_EQ(drafts.count(), 1);
    EXPECT_EQ(editor.editor().draft.left[0].rule, EarRule::Alerts);
    EXPECT_EQ(inspector.inspector()["rule"], "alerts");
    inspector.chooseStyle("icon");
    inspector.chooseTint("teal");
    inspector.flipPeeks();
    EXPECT_EQ(drafts.count(), 4);
    EXPECT_EQ(editor.editor().draft.left[0].style, ChipStyle::Icon);
    EXPECT_EQ(editor.editor().draft.appearance.at("builtin.timer"),
              (VeskAppearance{IconTint::Teal, std::nullopt, false}));
    inspector.chooseTint("");
    inspector.flipPeeks();
    EXPECT_TRUE(editor.editor().draft.appearance.empty());
    inspector.chooseTint("plaid");
    EXPECT_EQ(drafts.count(), 6) << "a tint that names none changes nothing";
    inspector.openSettings();
    EXPECT_EQ(calls, (std::vector<std::string>{"settings:builtin.timer"}));
    inspector.removeSelected();
    EXPECT_TRUE(editor.editor().draft.left.empty());
    EXPECT_TRUE(inspector.inspector().isEmpty()) << "a removed item is no longer selected";
}

TEST_F(EditorContentTest, ThePanelFollowsTheDraftAndTheCards) {
    editor.editor().draft.panel = {{"builtin.test", PanelSize::Row, {}}};
    EditorContent& panel = make();
    ASSERT_EQ(panel.panelLines().size(), 1);
    const auto line = panel.panelLines()[0].value<EditorPanelLineValue>();
    EXPECT_TRUE(line.hero);
    EXPECT_EQ(line.kind, EditorLineKind::Row);
    ASSERT_EQ(line.pieces.size(), 1);
    auto piece = line.pieces[0].value<EditorPieceValue>();
    EXPECT_FALSE(piece.hasVesk);
    EXPECT_EQ(piece.size, PanelSizeQml::Row);
    EXPECT_EQ(piece.caption, "Starts after Done");
    EXPECT_EQ(piece.symbol, "circle.dashed");
    post(testing::makePayload("builtin.test/a", 1, VeskState::Running, "Build"));
    advance(1.5);
    piece = panel.panelLines()[0].value<EditorPanelLineValue>().pieces[0].value<EditorPieceValue>();
    EXPECT_TRUE(piece.hasVesk) << "a card that arrives replaces its placeholder";
}

TEST_F(EditorContentTest, AnEarKeyWithALiveCardGetsTheNotchsOwnChipInTheDraftsLook) {
    wiring.catalog.needsSetup = [] { return std::unordered_set<std::string>{"dev.deploy"}; };
    post(testing::makePayload("dev.deploy/run", 1, VeskState::Running, "Deploying"),
         VeskSource{"dev.deploy", "Deploy", {}, {}});
    post(testing::makePayload("solo", 2, VeskState::Running, "Solo"), VeskSource{"other", "Other", {}, {}});
    advance(1.5);
    NotchLayout draft;
    draft.left = {EarItem{"dev.deploy", EarRule::Alerts, ChipStyle::Value}, EarItem{"builtin.timer"}};
    draft.right = {EarItem{"solo"}};
    draft.appearance["dev.deploy"] = VeskAppearance{IconTint::Teal, std::string("Ship"), false};
    editor.editor().draft = draft;
    EditorContent& ears = make();
    struct Case {
        const char* name;
        const char* key;
        bool live;
        const char* card;  // the payload id shown
        ChipStyle style;   // of the full chip; the compact one shows the icon only
        EarRule rule;
        const char* label;
    };
    const Case cases[] = {
        {"a card of the key's source", "dev.deploy", true, "dev.deploy/run", ChipStyle::Value, EarRule::Alerts, "Ship"},
        {"the card whose id is the key", "solo", true, "solo", ChipStyle::IconAndValue, EarRule::Always, "Solo"},
        {"no card yet", "builtin.timer", false, "", ChipStyle::IconAndValue, EarRule::Always, ""},
    };
    const QVariantMap chips = ears.earChips();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(chips.contains(c.key), c.live);
        if (!c.live) continue;
        const QVariantMap entry = chips[c.key].toMap();
        const auto full = entry["chip"].value<EarChipValue>();
        const auto compact = entry["compactChip"].value<EarChipValue>();
        EXPECT_EQ(full.chip().vesk->id(), c.card);
        EXPECT_EQ(full.chip().item, (EarItem{c.key, c.rule, c.style}));
        EXPECT_EQ(compact.chip().item, (EarItem{c.key, c.rule, ChipStyle::Icon}));
        for (const auto& chip : {full, compact}) {
            EXPECT_EQ(chip.count(), 1);
            EXPECT_FALSE(chip.needsSetup()) << "the editor never marks a chip for setup";
        }
        EXPECT_EQ(entry["look"].value<EarChipLookValue>().label.toStdString(), c.label) << "the draft's label";
        EXPECT_EQ(entry["compactLook"].value<EarChipLookValue>().content, EarChipContent::IconAlone) << "icon only";
    }
    EXPECT_TRUE(chips["dev.deploy"].toMap()["look"].value<EarChipLookValue>().tint.isValid()) << "the draft's tint";
    EXPECT_FALSE(chips["solo"].toMap()["look"].value<EarChipLookValue>().tint.isValid());

    // A card that arrives while the editor is open gets its chip at once.
    post(testing::makePayload("builtin.timer/t", 3, VeskState::Running, "Tea"),
         VeskSource{"builtin.timer", "Timer", {}, {}});
    advance(1.5);
    EXPECT_TRUE(ears.earChips().contains("builtin.timer"));
}

}  // namespace editor_content_test
}  // namespace nimbril
