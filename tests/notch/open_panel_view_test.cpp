// The open panel as drawn: the empty state and the add row, the list's height limit with and
// without tray tools, the header's heading and height, the detail page's footer, the setup row,
// the staggered rows and the option rows of the detail.
#include <QCoreApplication>
#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "app/design/view_environment.h"
#include "app/layout/layout_store.h"
#include "app/notch/notch_data.h"
#include "app/notch/notch_view_model.h"
#include "app/notch/open_panel/open_panel_presenter.h"
#include "app/notch/open_panel/panel_unit_value.h"
#include "app/notch/view_interactions.h"
#include "app/platform/menus/recording_pop_up_menu.h"
#include "app/tools/tool_registry.h"
#include "app/tools/tool_sessions.h"
#include "tests/store/store_test_support.h"
#include "tests/support/notch_data_wiring.h"
#include "tests/support/view_harness.h"

namespace nimbril {
namespace open_panel_view_test {

using testing::makePayload;

const QString kHost = QStringLiteral(R"(
Item {
    id: host
    required property QtObject presenter
    required property QtObject model
    required property QtObject interactions
    property real reported: -1
    width: 560
    height: 620
    ViewEnvironment.isStaticRender: true
    ViewEnvironment.interactions: host.interactions
    ViewEnvironment.notchModel: host.model
    NotchExpandedContent {
        objectName: "content"
        anchors.fill: parent
        presenter: host.presenter
        model: host.model
        notchWidth: 185
        onHeightReported: height => host.reported = height
    }
})");

NotchGeometry screen(double notchHeight) {
    NotchGeometry geometry;
    geometry.screenFrame = {0, 0, 1512, 982};
    geometry.notchSize = {185, notchHeight};
    geometry.hasPhysicalNotch = notchHeight > 30;
    return geometry;
}

// Options of one source, kept in memory.
class MemoryBacking : public PreferenceBacking {
public:
    std::map<std::string, PreferenceValue> values;
    std::optional<PreferenceValue> preferenceValue(std::string_view name, std::string_view) const override {
        auto found = values.find(std::string(name));
        return found == values.end() ? std::nullopt : std::optional<PreferenceValue>(found->second);
    }
    void setPreference(const std::optional<PreferenceValue>& value, std::string_view name, std::string_view) override {
        if (value)
            values[std::string(name)] = *value;
        else
            values.erase(std::string(name));
    }
    bool hasSecret(std::string_view, std::string_view) const override { return false; }
};

class OpenPanelViewTest : public testing::StoreTest {
protected:
    void SetUp() override {
        store.setPeekEnabled(false);
        model.setContent(&data);
        VeskInteractions record;
        record.editLayout = [this] { reported.push_back("edit layout"); };
        record.openSettings = [this](const std::optional<std::string>& id) {
            reported.push_back("settings " + id.value_or(""));
        };
        record.openURL = [this](const std::string& url) { reported.push_back("open " + url); };
        interactions.setInteractions(record);
    }

    // Rows of the panel, one per key, each with its card "<key>/card".
    void placeRows(const std::vector<std::string>& keys, std::vector<std::string> tools = {}) {
        NotchLayout layout;
        for (const auto& key : keys) layout.panel.push_back(PanelItem{key, PanelSize::Row, {}});
        layout.tools = std::move(tools);
        layouts.setLayout(layout);
    }
    void send(const std::string& key, std::string title = "Build", VeskSource from = {}) {
        if (from.id.empty()) from = VeskSource{key, key, std::nullopt, std::nullopt};
        post(makePayload(key + "/card", ++seq, VeskState::Running, std::move(title)), from);
        advance(1.5);
    }
    bool load(testing::ViewHarness& view) {
        const bool loaded = view.load(kHost, {{"model", QVariant::fromValue<QObject*>(&model)},
                                              {"presenter", QVariant::fromValue<QObject*>(&presenter)},
                                              {"interactions", QVariant::fromValue<QObject*>(&interactions)}});
        view.grab();
        return loaded;
    }
    // Repeaters make most of the panel's items, so they are looked up through the item tree.
    static QQuickItem* find(testing::ViewHarness& view, const QString& name) { return view.items(name).value(0); }
    static QRectF box(testing::ViewHarness& view, const QString& name) {
        QQuickItem* found = find(view, name);
        return found ? found->mapRectToScene(QRectF(0, 0, found->width(), found->height())) : QRectF();
    }
    static QString text(testing::ViewHarness& view, const QString& name) {
        QQuickItem* item = find(view, name);
        return item ? item->property("text").toString() : QString();
    }

    LayoutStore layouts{std::nullopt, [] { return NotchLayout{}; }};
    ToolRegistry tools{{{"tool.json", "JSON", "curlybraces", "JSON"}, {"tool.qr", "QR Code", "qrcode", "QR"}}};
    NotchDataWiring dataWiring;
    NotchData data{dataWiring.over(store, layouts, tools)};
    NotchViewModel model{screen(24), scheduler};
    RecordingPopUpMenu menu;
    ViewInteractions interactions{{}, &model, menu};
    // Titles measure 112 points when they read "Exactly", 112.5 otherwise.
    OpenPanelPresenter presenter{
        openPanelPorts(data, dataWiring, model, scheduler, interactions,
                       [](std::string_view title) { return title == "Exactly" ? 112.0 : 112.5; })};
    std::vector<std::string> reported;
    std::int64_t seq = 0;
};

TEST_F(OpenPanelViewTest, AnOpenToolsPageHoldsTheSessionItWasOpenedWith) {
    ToolDescriptor echo{"dev.x/echo", "Echo", "text.bubble"};
    echo.fields = {{"words", std::nullopt, {ToolFieldKind::Text{}}}};
    echo.remembersInputs = false;
    tools.setExtensionTools({echo});
    model.openTool("dev.x/echo", ToolInput::text("first"));
    EXPECT_EQ(presenter.toolSession(), nullptr) << "a notch without sessions opens pages without one";

    ToolSessions sessions(ToolSession::Services{scheduler, nullptr, {}});
    KeptToolSessions kept(sessions);
    OpenPanelPresenter keeping{OpenPanelPresenter::Ports{.data = data,
                                                         .directory = dataWiring.directory,
                                                         .shelf = dataWiring.shelf,
                                                         .sessions = kept,
                                                         .model = model,
                                                         .scheduler = scheduler,
                                                         .interactions = interactions}};
    model.closeTool();
    model.openTool("dev.x/echo", ToolInput::text("hello"));
    const std::shared_ptr<ToolSession> opened = keeping.toolSession();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->values().text("words"), "hello");
    keeping.refresh();
    EXPECT_EQ(keeping.toolSession(), opened) << "the page keeps its session while it is open";

    model.openTool("dev.x/echo", ToolInput::text("again"));
    ASSERT_NE(keeping.toolSession(), nullptr);
    EXPECT_NE(keeping.toolSession(), opened) << "a tool that forgets gets a fresh session on a new opening";
    EXPECT_EQ(keeping.toolSession()->values().text("words"), "again");

    model.closeTool();
    EXPECT_EQ(keeping.toolSession(), nullptr);
    model.openTool("nimbril.search", ToolInput::none());
    EXPECT_EQ(keeping.toolSession(), nullptr) << "the notch's own pages are no tools";
}

TEST_F(OpenPanelViewTest, AnEmptyNotchSaysSoAndOffersTheLayout) {
    testing::ViewHarness view;
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    EXPECT_EQ(text(view, "emptyText"), "Your notch is empty");
    EXPECT_EQ(find(view, "addTitle"), nullptr);
    view.click(box(view, "editLayoutButton").center());
    EXPECT_EQ(reported, std::vector<std::string>{"edit layout"});
    // The empty state is at least 96 points with 12 above and below, plus the content's paddings.
    EXPECT_GE(view.root()->property("reported").toDouble(), 96 + 24 + 24);
}

TEST_F(OpenPanelViewTest, WithTrayToolsAnEmptyPanelInvitesToAddCards) {
    placeRows({}, {"tool.json"});
    testing::ViewHarness view;
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    EXPECT_EQ(find(view, "emptyText"), nullptr);
    EXPECT_EQ(text(view, "addTitle"), "Add what you keep checking");
    view.click(box(view, "addTitle").center());
    EXPECT_EQ(reported, std::vector<std::string>{"edit layout"});
}

TEST_F(OpenPanelViewTest, TheListStopsAt416PointsOr386AboveTheTray) {
    std::vector<std::string> keys;
    for (int i = 0; i < 12; ++i) keys.push_back("s" + std::to_string(i));
    for (bool tray : {false, true}) {
        placeRows(keys, tray ? std::vector<std::string>{"tool.json"} : std::vector<std::string>{});
        for (const auto& key : keys) send(key);
        testing::ViewHarness view;
        ASSERT_TRUE(load(view)) << view.errors().toStdString();
        QQuickItem* list = find(view, "panelList");
        ASSERT_NE(list, nullptr);
        const double limit = tray ? 386 : 416;
        EXPECT_EQ(list->property("maxHeight").toDouble(), limit);
        EXPECT_GT(list->property("contentHeight").toDouble(), limit) << "twelve rows reach beyond the limit";
        EXPECT_EQ(list->height(), limit);
        EXPECT_EQ(find(view, "toolTray") != nullptr && find(view, "toolTray")->isVisible(), tray);
        EXPECT_TRUE(presenter.compact());
        EXPECT_EQ(ViewEnvironment::of(find(view, "panelUnits"))->listDensity(), "compact");
        EXPECT_EQ(ViewEnvironment::of(view.root())->listDensity(), "comfortable") << "where nobody set it";
    }
}

TEST_F(OpenPanelViewTest, WithoutANotchTheHeaderIs32PointsTall) {
    testing::ViewHarness view;
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    EXPECT_EQ(box(view, "panelHeader").height(), 32);
    model.setGeometry(screen(38));
    view.grab();
    EXPECT_EQ(box(view, "panelHeader").height(), 38);
}

TEST_F(OpenPanelViewTest, TheHeadingIsTheTitleUpTo112PointsElseTheSourceTitle) {
    placeRows({"a", "b"});
    send("a", "Exactly", VeskSource{"a", "Alpha", std::nullopt, std::nullopt});
    send("b", "Slightly wider", VeskSource{"b", "Beta", std::nullopt, std::nullopt});
    testing::ViewHarness view;
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    EXPECT_TRUE(find(view, "searchPill")->isVisible());
    EXPECT_FALSE(find(view, "backButton")->isVisible());
    model.openVesk(QStringLiteral("a/card"), QStringLiteral("a"));
    view.grab();
    EXPECT_EQ(text(view, "heading"), "Exactly");
    EXPECT_FALSE(presenter.heroNamesItself());
    model.openVesk(QStringLiteral("b/card"), QStringLiteral("b"));
    view.grab();
    EXPECT_EQ(text(view, "heading"), "Beta");
    EXPECT_TRUE(presenter.heroNamesItself());
    EXPECT_FALSE(find(view, "searchPill")->isVisible());
    view.click(box(view, "backButton").center());
    EXPECT_EQ(model.openVeskID(), QString());
}

TEST_F(OpenPanelViewTest, TheFooterOpensTheLinkAndNamesTheSourcesSettings) {
    struct Case {
        const char* name;
        VeskSource source;
        bool linked;
        QString settings;  // empty: no settings button
    } cases[] = {
        {"webhook",
         {"webhook", "deploy.sh", std::nullopt, std::nullopt},
         false,
         QStringLiteral("Command Line Settings\u2026")},
        {"extension",
         {"dev.linear", "Linear", std::nullopt, std::nullopt},
         true,
         QStringLiteral("Linear Settings\u2026")},
        {"own", {"nimbril", "Nimbril", std::nullopt, std::nullopt}, true, QString()},
    };
    for (const Case& c : cases) {
        reported.clear();
        VeskPayload payload = makePayload(c.source.id + "/card", ++seq, VeskState::Running, "Card");
        if (c.linked) payload.url = "https://example.com/x";
        post(payload, c.source);
        advance(1.5);
        model.openVesk(QString::fromStdString(payload.id), QString::fromStdString(c.source.id));
        testing::ViewHarness view;
        ASSERT_TRUE(load(view)) << view.errors().toStdString();
        QQuickItem* settings = find(view, "settingsFooterButton");
        ASSERT_NE(settings, nullptr) << c.name;
        EXPECT_EQ(settings->isVisible(), !c.settings.isEmpty()) << c.name;
        if (!c.settings.isEmpty()) {
            EXPECT_EQ(settings->property("title").toString(), c.settings) << c.name;
            // It keeps to the trailing edge with or without "Open".
            EXPECT_EQ(box(view, "settingsFooterButton").right(), box(view, "detailFooter").right()) << c.name;
            view.click(box(view, "settingsFooterButton").center());
        }
        EXPECT_EQ(find(view, "openButton")->isVisible(), c.linked) << c.name;
        if (c.linked) view.click(box(view, "openButton").center());
        std::vector<std::string> expected;
        if (!c.settings.isEmpty()) expected.push_back("settings " + c.source.id);
        if (c.linked) expected.push_back("open https://example.com/x");
        EXPECT_EQ(reported, expected) << c.name;
    }
}

TEST_F(OpenPanelViewTest, ASetupRowWithoutIconOrSummaryAndItsSetUpButton) {
    NotchLayout layout;
    layout.panel.push_back(PanelItem{"dev.missing", PanelSize::Row, {}});
    layout.panel.push_back(PanelItem{"a", PanelSize::Row, {}});
    layouts.setLayout(layout);
    dataWiring.catalog.needsSetup = [] { return std::unordered_set<std::string>{"dev.missing"}; };
    send("a");
    testing::ViewHarness view;
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    ASSERT_NE(find(view, "setupSymbol"), nullptr);
    EXPECT_EQ(find(view, "setupSymbol")->property("symbol").toString(), "puzzlepiece.extension");
    EXPECT_EQ(text(view, "setupTitle"), "dev.missing");
    EXPECT_EQ(text(view, "setupSummary"), "Needs setting up");
    view.click(box(view, "setUpButton").center());
    EXPECT_EQ(reported, std::vector<std::string>{"settings dev.missing"});
}

TEST_F(OpenPanelViewTest, RowsArriveStaggeredAndAllAtOnceUnderReduceMotion) {
    placeRows({"a", "b", "c"});
    for (const char* key : {"a", "b", "c"}) send(key);
    for (bool reduce : {false, true}) {
        testing::viewServices().reduceMotion.set(reduce);
        testing::ViewHarness view;
        ASSERT_TRUE(load(view)) << view.errors().toStdString();
        QList<double> delays;
        for (QQuickItem* unit : view.items("panelUnit")) {
            QQuickItem* row = unit->childItems().isEmpty() ? nullptr : unit->childItems().front();
            ASSERT_NE(row, nullptr);
            delays.append(row->property("arrivalDelay").toDouble());
        }
        EXPECT_EQ(delays, reduce ? (QList<double>{0, 0, 0}) : (QList<double>{0, 0.03, 0.06}));
    }
    testing::viewServices().reduceMotion.set(false);
}

TEST_F(OpenPanelViewTest, TheReportedHeightIsTheContentBlockWithItsPaddings) {
    placeRows({"a"});
    send("a");
    testing::ViewHarness view;
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    const double block = box(view, "panelContent").height();
    EXPECT_EQ(view.root()->property("reported").toDouble(), block);
    EXPECT_EQ(block, box(view, "panelPage").height() + 8 + 16);
}

TEST_F(OpenPanelViewTest, TheDetailListsTheOptionsOfItsCardWithTheirControls) {
    auto backing = std::make_shared<MemoryBacking>();
    backing->values["interval"] = 10.0;
    SourceOptions options;
    options.backing = backing;
    PreferenceDefinition city{"city", "City", PreferenceDefinition::Kind::textfield};
    city.description = "Where the weather is read";
    city.placeholder = "Paris";
    PreferenceDefinition interval{"interval", "Interval", PreferenceDefinition::Kind::number};
    interval.defaultValue = 5.0;
    PreferenceDefinition units{"units", "Units", PreferenceDefinition::Kind::dropdown};
    units.data = {{{"Metric", "metric"}, {"Imperial", "imperial"}}};
    PreferenceDefinition alerts{"alerts", "Alerts", PreferenceDefinition::Kind::checkbox};
    PreferenceDefinition other{"other", "Other cards only", PreferenceDefinition::Kind::checkbox};
    other.vesks = std::vector<std::string>{"elsewhere"};
    options.definitions = {city, interval, units, alerts, other};
    dataWiring.catalog.sourceOptions = [options](const std::string& id) {
        return id == "w" ? std::optional<SourceOptions>(options) : std::nullopt;
    };
    placeRows({"w"});
    send("w", "Weather", VeskSource{"w", "Weather", std::nullopt, std::nullopt});
    model.openVesk(QStringLiteral("w/card"), QStringLiteral("w"));
    testing::ViewHarness view;
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    QStringList titles;
    for (QQuickItem* title : view.items("optionTitle")) titles.append(title->property("text").toString());
    EXPECT_EQ(titles, (QStringList{"City", "Interval", "Units", "Alerts"}));
    EXPECT_EQ(view.items("segment").size(), 2);
    EXPECT_EQ(text(view, "stepperValue"), "10");
    // 10 plus goes to 15, written at once.
    view.click(box(view, "stepperPlus").center());
    EXPECT_EQ(backing->values["interval"], PreferenceValue(15.0));
    view.grab();
    EXPECT_EQ(text(view, "stepperValue"), "15");
    view.click(box(view, "stepperMinus").center());
    EXPECT_EQ(backing->values["interval"], PreferenceValue(10.0));
}

TEST_F(OpenPanelViewTest, AMixedListDrawsRowsCardsStripsAndSetupRowsInOrder) {
    NotchLayout layout;
    layout.panel = {PanelItem{"a", PanelSize::Row, {}},     PanelItem{"a2", PanelSize::Row, {}},
                    PanelItem{"t1", PanelSize::Tile, {}},   PanelItem{"t2", PanelSize::Tile, {}},
                    PanelItem{"t3", PanelSize::Tile, {}},   PanelItem{"l", PanelSize::Card, {}},
                    PanelItem{"dev.x", PanelSize::Row, {}}, PanelItem{"b", PanelSize::Row, {}}};
    layouts.setLayout(layout);
    dataWiring.catalog.needsSetup = [] { return std::unordered_set<std::string>{"dev.x"}; };
    const VeskSource shared{"a", "Alpha", "bolt", std::nullopt};
    send("a", "First", shared);
    post(makePayload("a2/card", ++seq, VeskState::Running, "Second"), shared);
    for (const char* key : {"t1", "t2", "t3", "b"}) send(key);
    post(testing::makeList("l/card", ++seq, VeskState::Running, {{"1"}, {"2"}}),
         VeskSource{"l", "List", std::nullopt, std::nullopt});
    advance(1.5);
    testing::ViewHarness view;
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    QList<int> kinds;
    QList<bool> runs;
    for (QQuickItem* unit : view.items("panelUnit")) {
        kinds.append(unit->property("unit").value<PanelUnitValue>().kind());
        runs.append(unit->property("unit").value<PanelUnitValue>().continuesRun());
    }
    using P = OpenPanelPresenter;
    EXPECT_EQ(kinds, (QList<int>{P::RowUnit, P::RowUnit, P::TilesUnit, P::CardUnit, P::SetupUnit, P::RowUnit}));
    // The second row of one source with one icon continues the run; strips and cards break it.
    EXPECT_EQ(runs, (QList<bool>{false, true, false, false, false, false}));
    EXPECT_EQ(view.items("tileDivider").size(), 2) << "three tiles side by side";
    EXPECT_EQ(presenter.body(), OpenPanelPresenter::List);
    // Two rows, a card, a strip and a setup row count 5: comfortable.
    EXPECT_FALSE(presenter.compact());
}

// Cards posted in bulk: the list takes in what the cards became once every kChurnFollow seconds,
// as one change, so a card that arrives and is evicted in between never reaches it; once the
// churn is over, a change reaches the list at once again.
TEST_F(OpenPanelViewTest, CardsThatChurnReachTheListAsOneChangeAtATime) {
    auto batch = [&](const std::string& prefix, int count) {
        std::vector<VeskMessage> messages;
        for (int i = 0; i < count; ++i)
            messages.push_back(VeskUpdate{makePayload(prefix + std::to_string(i), 0, VeskState::Idle)});
        store.receive(std::move(messages), source);
    };
    std::vector<std::string> inserted;
    int removed = 0;
    KeyedRowsModel& units = *presenter.units();
    QObject::connect(&units, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) {
        for (int row = first; row <= last; ++row) inserted.push_back(units.rows()[std::size_t(row)].key);
    });
    QObject::connect(&units, &QAbstractItemModel::rowsRemoved,
                     [&](const QModelIndex&, int first, int last) { removed += last - first + 1; });

    batch("a", int(VeskStore::kCapacity));
    EXPECT_TRUE(presenter.churning());
    advance(OpenPanelPresenter::kChurnFollow / 4);
    // A hundred newer cards push out a hundred of the first ones before the list looks.
    batch("b", 100);
    EXPECT_EQ(units.rowCount(), 0) << "nothing taken in before the list looks";
    advance(OpenPanelPresenter::kChurnFollow);
    ASSERT_EQ(units.rowCount(), int(VeskStore::kCapacity));
    EXPECT_EQ(inserted.size(), VeskStore::kCapacity) << "each card of the list came in once";
    EXPECT_EQ(removed, 0) << "no card came in only to go";
    std::set<std::string> held;
    for (const VeskPtr& card : store.vesks()) held.insert(card->id());
    for (const std::string& key : inserted) EXPECT_TRUE(held.contains(key)) << key;

    advance(OpenPanelPresenter::kChurnQuiet);
    EXPECT_FALSE(presenter.churning());
    post(makePayload("c", 0, VeskState::Idle));
    const std::vector<KeyedRowsModel::Row>& rows = units.rows();
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const auto& row) { return row.key == "c"; }))
        << "a single card is in the list at once";
}

// A flood that replaces the whole list while the cards churn: at every step the units the list
// holds are the store's cards in the store's order (what went has left at once), each step brings
// at most kUnitsPerTurn new units, one scheduled turn each, and the list ends as the store's;
// a flood that comes while the list catches up with another leaves nothing of the first behind
// once the list has looked again.
TEST_F(OpenPanelViewTest, AFloodReachesTheListAFewUnitsATurn) {
    auto batch = [&](const std::string& prefix, int count) {
        std::vector<VeskMessage> messages;
        for (int i = 0; i < count; ++i)
            messages.push_back(VeskUpdate{makePayload(prefix + std::to_string(i), 0, VeskState::Idle)});
        store.receive(std::move(messages), source);
    };
    KeyedRowsModel& units = *presenter.units();
    const auto keys = [&] {
        std::vector<std::string> held;
        for (const KeyedRowsModel::Row& row : units.rows()) held.push_back(row.key);
        return held;
    };
    const auto storeOrder = [&] {
        std::vector<std::string> order;
        for (const VeskPtr& card : data.arrangement().panelVesks()) order.push_back(card->id());
        return order;
    };
    std::vector<int> cameInSteps;
    int cameIn = 0;
    std::vector<std::string> faults;
    std::function<void()> onStep;
    bool midway = false;
    QObject::connect(&units, &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int first, int last) { cameIn += last - first + 1; });
    // Each step changes how many units are still to come.
    QObject::connect(&presenter, &OpenPanelPresenter::unitsToComeChanged, [&] {
        cameInSteps.push_back(cameIn);
        cameIn = 0;
        // Until a flood comes midway, the list follows the store's cards as they are.
        if (!midway) {
            const std::vector<std::string> order = storeOrder();
            std::size_t at = 0;
            for (const std::string& key : keys()) {
                while (at < order.size() && order[at] != key) ++at;
                if (at == order.size()) {
                    faults.push_back("step " + std::to_string(cameInSteps.size()) + " holds " + key +
                                     ", not the store's next card");
                    break;
                }
                ++at;
            }
        }
        if (onStep) onStep();
    });

    batch("a", int(VeskStore::kCapacity));
    advance(OpenPanelPresenter::kChurnFollow);
    ASSERT_TRUE(presenter.churning());
    EXPECT_EQ(keys(), storeOrder());
    EXPECT_EQ(presenter.unitsToCome(), 0);
    EXPECT_EQ(cameInSteps.size(), VeskStore::kCapacity / OpenPanelPresenter::kUnitsPerTurn);
    for (int step : cameInSteps) EXPECT_LE(step, int(OpenPanelPresenter::kUnitsPerTurn));

    // A second flood replaces every card; on its list's second step a third comes, which keeps
    // a hundred of the second's cards.
    cameInSteps.clear();
    onStep = [&] {
        if (cameInSteps.size() != 2 || midway) return;
        midway = true;
        batch("c", int(VeskStore::kCapacity) - 100);
    };
    batch("b", int(VeskStore::kCapacity));
    advance(OpenPanelPresenter::kChurnFollow * 3);
    EXPECT_GT(cameInSteps.size(), 2u);
    EXPECT_EQ(keys(), storeOrder());
    EXPECT_EQ(presenter.unitsToCome(), 0);
    EXPECT_EQ(faults, std::vector<std::string>());
    for (int step : cameInSteps) EXPECT_LE(step, int(OpenPanelPresenter::kUnitsPerTurn));
    const std::vector<std::string> held = keys();
    EXPECT_EQ(std::count_if(held.begin(), held.end(), [](const std::string& key) { return key.starts_with("b"); }),
              100);

    // Once the churn is over, a card reaches the list at once.
    onStep = nullptr;
    advance(OpenPanelPresenter::kChurnQuiet * 2);
    ASSERT_FALSE(presenter.churning());
    post(makePayload("d", 0, VeskState::Idle));
    EXPECT_EQ(keys(), storeOrder());
}

// The live list, its rows made as the view comes near them; each slot's load is told through a
// plain object's name, at once, so a test can act in the middle of the column's making.
const QString kLiveUnits = QStringLiteral(R"(
Item {
    id: host
    required property QtObject presenter
    required property QtObject loads
    property real scrolledTo: 0
    width: 400
    height: 300
    PanelUnits {
        id: column
        width: 400
        presenter: host.presenter
        viewTop: host.scrolledTo
        viewHeight: 100
    }
    function watchLoads() {
        for (let i = 0; i < column.children.length; ++i) {
            const slot = column.children[i];
            if (slot.objectName === "panelUnit" && !slot.made)
                slot.loaded.connect(() => host.loads.objectName = "loaded " + slot.index);
        }
    }
})");

// The scroll brings a stretch of rows near at once, and the column makes them at its next turn;
// a row that leaves while they are being made (here its card, removed as the second of them
// loads) takes no other row's turn: every unit near the view ends with its row made.
TEST_F(OpenPanelViewTest, ARowThatLeavesWhileOthersAreMadeLeavesNoneWaiting) {
    for (int i = 0; i < 30; ++i) {
        post(makePayload("r" + std::to_string(i), ++seq, VeskState::Idle, "Row " + std::to_string(i)));
        advance(0.2);
    }
    advance(OpenPanelPresenter::kChurnQuiet * 2);
    ASSERT_FALSE(presenter.churning());
    ASSERT_EQ(presenter.units()->rowCount(), 30);
    QObject loads;
    testing::ViewHarness view;
    ASSERT_TRUE(view.load(kLiveUnits, {{"presenter", QVariant::fromValue<QObject*>(&presenter)},
                                       {"loads", QVariant::fromValue<QObject*>(&loads)}}))
        << view.errors().toStdString();
    view.grab();
    const auto madeUnits = [&] {
        std::vector<int> made;
        for (QQuickItem* slot : view.items(QStringLiteral("panelUnit")))
            if (slot->property("made").toBool()) made.push_back(slot->property("index").toInt());
        return made;
    };
    const std::vector<int> first = madeUnits();
    ASSERT_FALSE(first.empty());
    ASSERT_LT(first.back(), 15) << "the far rows wait for the view";

    std::vector<std::string> loadedKeys;
    QObject::connect(&loads, &QObject::objectNameChanged, [&](const QString& name) {
        const int index = name.section(' ', 1).toInt();
        loadedKeys.push_back(presenter.units()->rows()[std::size_t(index)].key);
        if (loadedKeys.size() == 2) store.remove(loadedKeys.front());
    });
    QMetaObject::invokeMethod(view.root(), "watchLoads");
    view.root()->setProperty("scrolledTo", 800.0);
    for (int turn = 0; turn < 20; ++turn) {
        QCoreApplication::processEvents();
        view.grab();
    }
    ASSERT_GE(loadedKeys.size(), 3u) << "a stretch of rows was made";
    EXPECT_EQ(presenter.units()->rowCount(), 29);
    std::vector<std::string> waiting;
    for (QQuickItem* slot : view.items(QStringLiteral("panelUnit")))
        if (slot->property("nearView").toBool() && !slot->property("made").toBool())
            waiting.push_back("unit " + std::to_string(slot->property("index").toInt()));
    EXPECT_EQ(waiting, std::vector<std::string>()) << "near the view yet never made";
    EXPECT_EQ(view.errors(), QString());
}

TEST_F(OpenPanelViewTest, ALoneRowIsAHeroAndStaysOneWhileThePointerHoldsTheOrder) {
    placeRows({"a", "b", "c"});
    send("a");
    testing::ViewHarness view;
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    EXPECT_EQ(presenter.body(), OpenPanelPresenter::Hero);
    ASSERT_NE(find(view, "heroVesk"), nullptr);
    model.setPointerInPanel(true);
    send("b");
    send("c");
    view.grab();
    EXPECT_EQ(presenter.body(), OpenPanelPresenter::HeldHero);
    QStringList shown;
    for (QQuickItem* unit : view.items("panelUnit"))
        if (unit->isVisible()) shown.append(unit->property("unit").value<PanelUnitValue>().id());
    EXPECT_EQ(shown.size(), 2) << "the other two follow the hero";
    // They reach 8 points further out on each side than the hero.
    const QRectF hero = box(view, "heroVesk");
    QQuickItem* second = view.items("panelUnit").value(1);
    const QRectF unit = second->mapRectToScene(QRectF(0, 0, second->width(), second->height()));
    EXPECT_EQ(unit.left(), hero.left() - 8);
    EXPECT_EQ(unit.right(), hero.right() + 8);
    model.setPointerInPanel(false);
    view.grab();
    EXPECT_EQ(presenter.body(), OpenPanelPresenter::List);
}

TEST_F(OpenPanelViewTest, QuickChoicesShowWhatFitsAndKeepTheirRoomOnceShown) {
    placeRows({"q"});
    VeskPayload payload = makePayload("q/card", ++seq, VeskState::Attention, "Question");
    for (const char* label : {"Yes", "No", "Later", "Never", "Sometimes", "Always in the afternoon"}) {
        VeskAction action;
        action.id = label;
        action.label = label;
        action.quick = true;
        action.confirm = true;
        payload.actions.push_back(action);
    }
    payload.facts = {{"Asked by", TypedValue::text("Agent")},
                     {"Waiting", TypedValue::text("2 min")},
                     {"Project", TypedValue::text("nimbril")}};
    const VeskSource from{"q", "Questions", std::nullopt, std::nullopt};
    post(payload, from);
    advance(1.5);
    std::vector<std::string> performed;
    VeskInteractions record = interactions.interactions();
    record.perform = [&](const Vesk&, const VeskAction& action, const std::optional<std::string>& text) {
        performed.push_back(action.id + (text ? " with text" : ""));
    };
    interactions.setInteractions(record);
    model.openVesk(QStringLiteral("q/card"), QStringLiteral("q"));
    testing::ViewHarness view;
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    QList<int> lines;
    for (QQuickItem* line : view.items("quickLine")) lines.append(line->property("shownCount").toInt());
    EXPECT_EQ(lines, (QList<int>{6, 5, 4, 3}));
    QQuickItem* shown = nullptr;
    for (QQuickItem* line : view.items("quickLine"))
        if (line->isVisible()) shown = line;
    ASSERT_NE(shown, nullptr);
    EXPECT_LE(shown->width(), box(view, "detailStack").width());
    // A press performs the choice at once, asking nothing.
    QQuickItem* word = view.items("quickWord").value(0);
    ASSERT_NE(word, nullptr);
    QList<QQuickItem*> words;
    for (QQuickItem* w : view.items("quickWord"))
        if (w->isVisible() && w->parentItem()->parentItem()->isVisible()) words.append(w);
    ASSERT_FALSE(words.isEmpty());
    view.click(words.front()->mapRectToScene(QRectF(0, 0, words.front()->width(), words.front()->height())).center());
    EXPECT_EQ(performed, std::vector<std::string>{"Yes"});
    // Facts sit below the choices.
    EXPECT_GT(box(view, "detailFacts").top(), box(view, "quickSlot").bottom() - 1);

    // The answer drops the choices: their room stays.
    const double slot = box(view, "quickSlot").height();
    payload.actions.clear();
    payload.seq = ++seq;
    post(payload, from);
    advance(1.5);
    view.grab();
    EXPECT_TRUE(find(view, "quickSlot")->isVisible());
    EXPECT_EQ(box(view, "quickSlot").height(), slot);
}

TEST_F(OpenPanelViewTest, TheOpenCardGivesWayToItsSourcesNextCardOrTheListReturns) {
    placeRows({"a"});
    const VeskSource from{"a", "Alpha", std::nullopt, std::nullopt};
    post(makePayload("a/one", ++seq, VeskState::Running, "One"), from);
    post(makePayload("a/two", ++seq, VeskState::Running, "Two"), from);
    advance(1.5);
    model.openVesk(QStringLiteral("a/one"), QStringLiteral("a"));
    testing::ViewHarness view;
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    EXPECT_EQ(presenter.page(), OpenPanelPresenter::Detail);
    store.receive(VeskRemove{"a/one"}, from);
    advance(1.5);
    view.grab();
    EXPECT_EQ(model.openVeskID(), "a/two");
    EXPECT_EQ(presenter.openVesk().id(), "a/two");
    EXPECT_EQ(presenter.page(), OpenPanelPresenter::Detail);
    store.receive(VeskRemove{"a/two"}, from);
    advance(1.5);
    view.grab();
    EXPECT_EQ(model.openVeskID(), QString());
    EXPECT_EQ(presenter.page(), OpenPanelPresenter::Panel);
}

// One option of each remaining control on a card's detail page, over a memory backing.
class OptionControlsViewTest : public OpenPanelViewTest {
protected:
    void open(std::vector<PreferenceDefinition> definitions) {
        SourceOptions options;
        options.backing = backing;
        options.definitions = std::move(definitions);
        dataWiring.catalog.sourceOptions = [options](const std::string& id) {
            return id == "w" ? std::optional<SourceOptions>(options) : std::nullopt;
        };
        placeRows({"w"});
        send("w", "Weather", VeskSource{"w", "Weather", std::nullopt, std::nullopt});
        model.openVesk(QStringLiteral("w/card"), QStringLiteral("w"));
    }
    static void type(testing::ViewHarness& view, const char* text) {
        for (const char* c = text; *c; ++c) QTest::keyClick(&view.window(), *c);
    }
    std::shared_ptr<MemoryBacking> backing = std::make_shared<MemoryBacking>();
};

TEST_F(OptionControlsViewTest, ClickingATextOptionOpensItsFieldAndReturnCommitsTheTrimmedText) {
    PreferenceDefinition city{"city", "City", PreferenceDefinition::Kind::textfield};
    city.placeholder = "Paris";
    open({city});
    std::vector<bool> keyboard;
    VeskInteractions record = interactions.interactions();
    record.setNeedsKeyboard = [&](bool needed) { keyboard.push_back(needed); };
    interactions.setInteractions(record);
    testing::ViewHarness view;
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    EXPECT_EQ(find(view, "optionField"), nullptr);
    view.click(box(view, "optionValue").center());
    QQuickItem* field = find(view, "optionField");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->hasActiveFocus());
    type(view, "  Lyon ");
    view.key(Qt::Key_Return);
    EXPECT_EQ(backing->values["city"], PreferenceValue(std::string("Lyon")));
    EXPECT_EQ(keyboard, (std::vector<bool>{true, false}));
    view.grab();
    EXPECT_EQ(find(view, "optionField"), nullptr);

    // Escape gives up: the value stays and nothing is written.
    view.click(box(view, "optionValue").center());
    type(view, "X");
    view.key(Qt::Key_Escape);
    EXPECT_EQ(backing->values["city"], PreferenceValue(std::string("Lyon")));

    // A page that closes while its field is open gives the keyboard back and writes nothing.
    view.click(box(view, "optionValue").center());
    type(view, "Rome");
    keyboard.clear();
    model.closeTool();
    EXPECT_EQ(keyboard, std::vector<bool>{false});
    EXPECT_EQ(backing->values["city"], PreferenceValue(std::string("Lyon")));
}

TEST_F(OptionControlsViewTest, ManyChoicesPopUpAMenuWithTheChosenOneChecked) {
    PreferenceDefinition units{"units", "Units", PreferenceDefinition::Kind::dropdown};
    units.data = {{{"Celsius", "c"}, {"Fahrenheit", "f"}, {"Kelvin", "k"}, {"Rankine", "r"}}};
    open({units});
    backing->values["units"] = std::string("k");
    model.closeTool();
    model.openVesk(QStringLiteral("w/card"), QStringLiteral("w"));
    testing::ViewHarness view;
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    EXPECT_EQ(view.items("segment").size(), 0);
    EXPECT_EQ(text(view, "menuTitle"), "Kelvin");
    menu.answer = MenuChoice{1};
    view.click(box(view, "menuTitle").center());
    ASSERT_EQ(menu.shown.size(), 1u);
    std::vector<std::string> titles;
    std::vector<bool> checked;
    for (const PopUpMenuItem& item : menu.shown[0]) {
        titles.push_back(item.title);
        checked.push_back(item.checked);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Celsius", "Fahrenheit", "Kelvin", "Rankine"}));
    EXPECT_EQ(checked, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(backing->values["units"], PreferenceValue(std::string("f")));
    view.grab();
    EXPECT_EQ(text(view, "menuTitle"), "Fahrenheit");
}

TEST_F(OptionControlsViewTest, APasswordShowsItsTitleWithoutAControl) {
    PreferenceDefinition key{"key", "API key", PreferenceDefinition::Kind::password};
    key.description = "Kept in the keyring";
    open({key});
    testing::ViewHarness view;
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    EXPECT_EQ(text(view, "optionTitle"), "API key");
    EXPECT_EQ(text(view, "optionDescription"), "Kept in the keyring");
    QQuickItem* control = find(view, "optionControl");
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->property("item").value<QObject*>(), nullptr);
}

TEST_F(OptionControlsViewTest, TheStepperShowsAtMostTwoFractionDigits) {
    PreferenceDefinition interval{"interval", "Interval", PreferenceDefinition::Kind::number};
    interval.defaultValue = 5.0;
    open({interval});
    struct Case {
        double value;
        QString shown;
    } cases[] = {{7, "7"}, {7.5, "7.5"}, {1.234, "1.23"}, {1, "1"}};
    for (const Case& c : cases) {
        backing->values["interval"] = c.value;
        model.closeTool();
        model.openVesk(QStringLiteral("w/card"), QStringLiteral("w"));
        testing::ViewHarness view;
        ASSERT_TRUE(load(view)) << view.errors().toStdString();
        EXPECT_EQ(text(view, "stepperValue"), c.shown);
        // The default of 5 keeps it at 1 or more: at 1, minus is off.
        EXPECT_EQ(find(view, "stepperMinus")->property("enabled").toBool(), c.value > 1) << c.value;
    }
}

}  // namespace open_panel_view_test
}  // namespace nimbril
