// The peek as drawn inside the notch: its rows fill the peek shape exactly (band, 84-point hero,
// and the hairline and 35-point strip of a card peeking along), a click anywhere opens the notch
// while a button runs only itself, a figure never outgrows its cap, only a positive amount
// glows, and the buttons wear the source's tint.
#include <QQuickItem>

#include <gtest/gtest.h>

#include "app/design/icon_tint_colors.h"
#include "app/design/tone.h"
#include "app/layout/layout_store.h"
#include "app/model/list_content.h"
#include "app/model/session_content.h"
#include "app/model/stat_content.h"
#include "app/notch/arrangement_models.h"
#include "app/notch/ears_presenter.h"
#include "app/notch/first_run_stage.h"
#include "app/notch/notch_data.h"
#include "app/notch/notch_view_model.h"
#include "app/notch/peek/peek_presenter.h"
#include "app/notch/view_interactions.h"
#include "app/platform/menus/recording_pop_up_menu.h"
#include "app/tools/tool_registry.h"
#include "tests/notch/notch_view_host.h"
#include "tests/store/store_test_support.h"
#include "tests/support/notch_data_wiring.h"
#include "tests/support/view_harness.h"

namespace nimbril {
namespace peek_view_test {

const QString kHost = testing::notchViewHost(760, 170);

using testing::notchScreen;

VeskAction button(std::string id, std::string label) { return VeskAction::button(std::move(id), std::move(label)); }

class PeekViewTest : public testing::StoreTest {
protected:
    void SetUp() override {
        model.setContent(&data);
        VeskInteractions record;
        record.openNotch = [this] { ++opened; };
        record.perform = [this](const Vesk&, const VeskAction& action, const std::optional<std::string>&) {
            performed.push_back(action.id);
        };
        interactions.setInteractions(record);
    }

    Vesk card(std::string id, VeskState state, std::string title, LayoutContent content = ListContent{}) {
        Vesk vesk;
        vesk.payload.id = std::move(id);
        vesk.payload.title = std::move(title);
        vesk.payload.state = state;
        vesk.payload.content = std::move(content);
        vesk.source = VeskSource{"ci", "Pipelines", std::string("hammer"), std::nullopt};
        vesk.receivedAt = clock.now();
        vesk.stateChangedAt = clock.now();
        vesk.arrival = ++arrivals;
        return vesk;
    }
    // The first card peeks (about its item `itemID` when given), with `alongside` beside it.
    void show(const std::vector<Vesk>& cards, std::optional<std::string> alongside = std::nullopt,
              std::optional<std::string> itemID = std::nullopt) {
        std::optional<Peek> second;
        if (alongside) second = Peek{*alongside, VeskState::Running, clock.now() + 4.5, std::nullopt};
        store.load(cards, Peek{cards.front().id(), cards.front().state(), clock.now() + 4.5, std::move(itemID)},
                   second);
        model.contentChanged();
    }
    bool load(testing::ViewHarness& view, const QString& host = kHost) {
        return view.load(host,
                         {{"model", QVariant::fromValue<QObject*>(&model)},
                          {"ears", QVariant::fromValue<QObject*>(&ears)},
                          {"arrangement", QVariant::fromValue<QObject*>(&arrangement)},
                          {"interactions", QVariant::fromValue<QObject*>(&interactions)},
                          {"peeks", QVariant::fromValue<QObject*>(&peeks)}},
                         0);
    }
    // The first item of that name that is shown.
    static QQuickItem* shown(testing::ViewHarness& view, const QString& name) {
        for (QQuickItem* item : view.items(name))
            if (item->isVisible()) return item;
        return nullptr;
    }
    static QRectF rectOf(QQuickItem* item) {
        return item ? QRectF(item->mapToScene({0, 0}), QSizeF(item->width(), item->height())) : QRectF();
    }
    // Where the item is laid out in the scene, leaving out the scale the content comes in at.
    static QRectF laidOutRectOf(testing::ViewHarness& view, QQuickItem* item) {
        QQuickItem* content = view.item(QStringLiteral("peekContent"));
        if (!item || !content || !content->parentItem()) return QRectF();
        const QPointF inContent = item->mapToItem(content, QPointF(0, 0));
        return QRectF(content->parentItem()->mapToScene(content->position() + inContent),
                      QSizeF(item->width(), item->height()));
    }

    LayoutStore layouts{std::nullopt, [] { return NotchLayout{}; }};
    ToolRegistry tools;
    NotchDataWiring dataWiring;
    NotchData data{dataWiring.over(store, layouts, tools)};
    NotchViewModel model{notchScreen(true), scheduler};
    ArrangementModels arrangement{data};
    EarsPresenter ears{data, &model};
    PeekPresenter peeks{store, layouts, &model, clock};
    RecordingPopUpMenu menu;
    ViewInteractions interactions{{}, nullptr, menu};
    int opened = 0;
    std::vector<std::string> performed;
    std::int64_t arrivals = 0;
};

TEST_F(PeekViewTest, TheRowsFillThePeekShapeAndAnAlongsideCardAddsExactly36Points) {
    Vesk build = card("ci/build", VeskState::Attention, "Deploy to production?");
    build.payload.subtitle = "Tests passed on `main`";
    build.payload.actions = {button("go", "Deploy")};
    const Vesk tests = card("ci/tests", VeskState::Running, "Tests");

    for (const bool along : {false, true}) {
        SCOPED_TRACE(along ? "with an alongside card" : "alone");
        if (along)
            show({build, tests}, tests.id());
        else
            show({build, tests});
        testing::ViewHarness view(2);
        ASSERT_TRUE(load(view)) << view.errors().toStdString();
        view.grab();
        ASSERT_EQ(model.presentationName(), "peek");
        const QRectF shape = view.geometry(QStringLiteral("notchShape"));
        EXPECT_DOUBLE_EQ(shape.height(), 32 + 84 + (along ? 36 : 0));
        const QRectF band = view.geometry(QStringLiteral("peekBand"));
        const QRectF hero = view.geometry(QStringLiteral("peekHero"));
        EXPECT_DOUBLE_EQ(band.top(), shape.top());
        EXPECT_DOUBLE_EQ(band.height(), 32);
        EXPECT_DOUBLE_EQ(hero.top(), shape.top() + 32) << "the first card's rows stay put";
        EXPECT_DOUBLE_EQ(hero.height(), 84);
        EXPECT_DOUBLE_EQ(band.left(), shape.left() + 26);
        EXPECT_DOUBLE_EQ(band.right(), shape.right() - 26);
        QQuickItem* strip = view.item(QStringLiteral("peekStrip"));
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->isVisible(), along);
        if (along) {
            EXPECT_DOUBLE_EQ(view.geometry(QStringLiteral("peekHairline")).top(), hero.bottom());
            EXPECT_DOUBLE_EQ(view.geometry(QStringLiteral("peekHairline")).height(), 1);
            EXPECT_DOUBLE_EQ(view.geometry(QStringLiteral("peekStrip")).bottom(), shape.bottom());
            EXPECT_DOUBLE_EQ(view.geometry(QStringLiteral("peekStrip")).height(), 35);
        }
        // The source sits left of the camera housing, the status right of it.
        const double housingLeft = shape.center().x() - 185.0 / 2;
        const double housingRight = shape.center().x() + 185.0 / 2;
        EXPECT_LE(rectOf(shown(view, QStringLiteral("peekSourceName"))).right(), housingLeft + 0.5);
        EXPECT_GE(rectOf(shown(view, QStringLiteral("peekStatus"))).left(), housingRight - 0.5);
    }
}

TEST_F(PeekViewTest, ThePeekStandsInItsPlaceFromItsFirstFrame) {
    Vesk ask = card("ci/ask", VeskState::Attention, "Ship it?");
    ask.payload.subtitle = "Tests passed on main";
    ask.payload.actions = {button("yes", "Ship"), button("no", "Wait")};
    store.load({ask}, std::nullopt, std::nullopt);
    model.contentChanged();
    ASSERT_NE(model.presentationName(), "peek");
    testing::ViewHarness view(1);
    ASSERT_TRUE(load(view, testing::notchViewHost(760, 170, false))) << view.errors().toStdString();
    view.grab();

    // Where the band, the hero's title, buttons and the status stand.
    const auto places = [&] {
        std::vector<QRectF> rects;
        for (const char* name : {"peekBand", "peekHero", "peekPrimary", "peekStatus", "peekSourceName"})
            rects.push_back(laidOutRectOf(view, shown(view, QString::fromLatin1(name))));
        return rects;
    };
    show({ask});
    ASSERT_EQ(model.presentationName(), "peek");
    view.grab();  // the peek's first frame
    QQuickItem* peek = view.item(QStringLiteral("peekContent"));
    ASSERT_NE(peek, nullptr);
    EXPECT_LT(peek->scale(), 0.95) << "it grows in as it comes";
    const double peekWidth = model.sizeNow().width();
    ASSERT_LT(view.geometry(QStringLiteral("notchShape")).width(), peekWidth) << "the shape is still opening";
    const std::vector<QRectF> first = places();
    const double left = view.geometry(QStringLiteral("view")).center().x() - peekWidth / 2;
    EXPECT_DOUBLE_EQ(first[0].left(), left + 26);
    EXPECT_DOUBLE_EQ(first[0].width(), peekWidth - 52);
    EXPECT_FALSE(first[2].isEmpty()) << "its buttons are there";
    EXPECT_FALSE(first[3].isEmpty()) << "its status is there";
    EXPECT_LE(first[4].right(), first[0].center().x() - 185.0 / 2 + 0.5) << "its source left of the housing";

    testing::ViewHarness::wait(1200);
    view.grab();
    ASSERT_DOUBLE_EQ(view.geometry(QStringLiteral("notchShape")).width(), peekWidth);
    const std::vector<QRectF> settled = places();
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], settled[i]) << "part " << i << " stays put";
}

TEST_F(PeekViewTest, AClickOpensTheNotchAndAButtonRunsOnlyItself) {
    Vesk ask = card("ci/ask", VeskState::Attention, "Ship it?");
    ask.source.id = "webhook";
    ask.payload.actions = {button("yes", "Ship"), button("no", "Wait")};
    const Vesk tests = card("ci/tests", VeskState::Running, "Tests");
    show({ask, tests}, tests.id());
    testing::ViewHarness view(1);
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    view.grab();

    const QRectF primary = rectOf(shown(view, QStringLiteral("peekPrimary")));
    const QRectF secondary = rectOf(shown(view, QStringLiteral("peekSecondary")));
    ASSERT_FALSE(primary.isEmpty());
    ASSERT_FALSE(secondary.isEmpty());
    EXPECT_LT(secondary.right(), primary.left()) << "the second button stands left of the first";

    view.click(primary.center());
    EXPECT_EQ(performed, std::vector<std::string>{"yes"});
    view.click(secondary.center());
    EXPECT_EQ(performed, (std::vector<std::string>{"yes", "no"}));
    EXPECT_EQ(opened, 0) << "a button runs only itself";

    const QRectF band = view.geometry(QStringLiteral("peekBand"));
    const QRectF hero = view.geometry(QStringLiteral("peekHero"));
    const QRectF strip = view.geometry(QStringLiteral("peekStrip"));
    for (const QPointF& at : {band.center(), QPointF(hero.left() + 40, hero.center().y()), strip.center(),
                              QPointF(band.left() - 10, hero.bottom() - 4)}) {
        view.click(at);
    }
    EXPECT_EQ(opened, 4);
    EXPECT_EQ(performed.size(), 2u);
}

TEST_F(PeekViewTest, FiguresKeepToTheirCapsAndOnlyAPositiveAmountGlows) {
    struct Case {
        const char* name;
        VeskState state;
        TypedValue value;
        const char* lead;
        double cap;
        bool glows;
    };
    const Case cases[] = {
        {"a long positive amount", VeskState::Success, TypedValue::currency(1234567890123.45, "USD"), "peekAmount", 220,
         true},
        {"a lost amount", VeskState::Failure, TypedValue::currency(-42, "USD"), "peekAmount", 220, false},
        {"a long figure", VeskState::Running, TypedValue::number(98765432109876.0), "peekNumber", 190, false},
    };
    show({card("shop/total", VeskState::Running, "Sales")});
    // One view for every case, so each picture is kept.
    testing::ViewHarness view(1);
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StatContent stat;
        stat.value = c.value;
        show({card("shop/total", c.state, "Sales", stat)});
        view.grab();
        QQuickItem* lead = shown(view, QString::fromLatin1(c.lead));
        ASSERT_NE(lead, nullptr);
        EXPECT_GT(lead->width(), 0);
        EXPECT_LE(lead->width(), c.cap);
        // The glow of the peek on show, not of one that is going.
        QQuickItem* glow = nullptr;
        for (QQuickItem* item : view.items(QStringLiteral("peekGlow")))
            if (lead->parentItem() == item->parentItem()) glow = item;
        ASSERT_NE(glow, nullptr);
        EXPECT_EQ(glow->isVisible(), c.glows);
        EXPECT_DOUBLE_EQ(glow->width(), 190);
        EXPECT_DOUBLE_EQ(glow->height(), 120);
        EXPECT_FALSE(glow->acceptedMouseButtons()) << "the glow takes no clicks";
    }
    // A long amount first shrinks, then is cut: its text never draws past the cap.
    QQuickItem* text = nullptr;
    StatContent stat;
    stat.value = TypedValue::currency(1234567890123456.0, "USD");
    show({card("shop/total", VeskState::Success, "Sales", stat)});
    view.grab();
    for (QQuickItem* item : view.items(QStringLiteral("peekAmountText")))
        if (item->isVisible()) text = item;
    ASSERT_NE(text, nullptr);
    EXPECT_LE(text->width(), 220);
    EXPECT_LE(text->property("contentWidth").toDouble(), 220.5);
}

TEST_F(PeekViewTest, ButtonsWearTheSourceTint) {
    struct Case {
        std::optional<IconTint> tint;
        QColor fill;
        QColor ink;
    };
    const auto fillOf = [](IconTint tint) {
        const Rgba c = nimbril::fill(tint);
        return QColor::fromRgbF(c.red, c.green, c.blue, c.opacity);
    };
    const Case cases[] = {
        {std::nullopt, fillOf(IconTint::White), Qt::black},
        {IconTint::Blue, fillOf(IconTint::Blue), Qt::white},
        {IconTint::Yellow, fillOf(IconTint::Yellow), Qt::black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tint ? std::string(name(*c.tint)) : "no tint");
        Vesk done = card("ci/build", VeskState::Success, "Build");
        done.source.color = c.tint;
        done.payload.actions = {button("open", "Open")};
        show({done});
        testing::ViewHarness view(1);
        ASSERT_TRUE(load(view)) << view.errors().toStdString();
        view.grab();
        QQuickItem* primary = shown(view, QStringLiteral("peekPrimary"));
        ASSERT_NE(primary, nullptr);
        QQuickItem* capsule = nullptr;
        QQuickItem* word = nullptr;
        for (QQuickItem* item : view.items(QStringLiteral("actionCapsule")))
            if (item->isVisible() && primary->isAncestorOf(item)) capsule = item;
        for (QQuickItem* item : view.items(QStringLiteral("actionWord")))
            if (item->isVisible() && primary->isAncestorOf(item)) word = item;
        ASSERT_NE(capsule, nullptr);
        ASSERT_NE(word, nullptr);
        EXPECT_TRUE(testing::colorNear(capsule->property("color").value<QColor>(), c.fill, 1));
        EXPECT_TRUE(testing::colorNear(word->property("color").value<QColor>(), c.ink, 1));
        // Drawn: the capsule's fill beside its word.
        const QRectF r = rectOf(capsule);
        EXPECT_TRUE(
            testing::colorNear(view.colorAt({r.left() + 6, r.center().y()}), testing::over(c.fill, Qt::black), 12));
    }
}

// Draws peeks of several kinds, one after another in one view, for looking at them: a question
// with two buttons, a figure with its sparkline, a money item with a sibling's figure, a finished
// session with the pet, and a failure with a card peeking along.
TEST_F(PeekViewTest, PeeksOfSeveralKinds) {
    testing::ViewHarness view(2);
    show({card("ci/build", VeskState::Running, "Build")});
    ASSERT_TRUE(load(view)) << view.errors().toStdString();

    Vesk ask = card("agent/ask", VeskState::Attention, "Refactor");
    ask.source = VeskSource{"webhook", "Claude", std::string("terminal"), IconTint::Orange};
    ask.payload.subtitle = "Allow running: `npm test -- --watch=false`";
    ask.payload.actions = {button("allow", "Allow"), button("deny", "Deny")};
    show({ask});
    view.grab();
    EXPECT_NE(shown(view, QStringLiteral("peekCodeChip")), nullptr);
    EXPECT_NE(shown(view, QStringLiteral("peekSecondary")), nullptr);
    EXPECT_EQ(shown(view, QStringLiteral("peekTrailing")), nullptr) << "two buttons leave no room for a figure";

    StatContent requests;
    requests.value = TypedValue::number(1284);
    requests.reference = TypedValue::number(1000);
    requests.series = std::vector<double>{3, 5, 4, 8, 6, 9};
    Vesk figure = card("web/requests", VeskState::Running, "Requests", requests);
    figure.payload.subtitle = "Checkout · EU and US · last hour";
    show({figure});
    view.grab();
    EXPECT_NE(shown(view, QStringLiteral("peekNumberCaption")), nullptr);
    EXPECT_NE(shown(view, QStringLiteral("peekSparkline")), nullptr);

    ListItem refund;
    refund.id = "order-7";
    refund.title = "Order #7 paid";
    refund.subtitle = "Blue mug · 2 items";
    refund.value = TypedValue::currency(48.5, "EUR");
    refund.actions = {button("receipt", "Receipt")};
    ListContent orders;
    orders.items = {refund};
    Vesk shop = card("shop/orders", VeskState::Success, "Orders", orders);
    shop.source = VeskSource{"shop", "Shop", std::string("cart"), IconTint::Green};
    StatContent total;
    total.value = TypedValue::currency(1920, "EUR");
    total.series = std::vector<double>{2, 3, 3, 5, 7};
    Vesk today = card("shop/today", VeskState::Running, "Today", total);
    today.source = shop.source;
    show({shop, today}, std::nullopt, refund.id);
    view.grab();
    EXPECT_NE(shown(view, QStringLiteral("peekAmount")), nullptr);
    EXPECT_NE(shown(view, QStringLiteral("peekAside")), nullptr);
    EXPECT_NE(shown(view, QStringLiteral("peekGlow")), nullptr);

    SessionContent session;
    session.startedAt = clock.now() - 754;
    Vesk agent = card("agent/session", VeskState::Success, "Tidy the parser", session);
    agent.source = VeskSource{"codex", "Codex", std::string("terminal"), std::nullopt};
    Vesk pet = card("pip/pet", VeskState::Idle, "Pip");
    pet.source = VeskSource{PeekPresenter::kPetSourceID, "Pip", std::string("face.smiling"), IconTint::Pink};
    pet.payload.icon = "pixel:pip.cheer";
    show({agent, pet});
    view.grab();
    EXPECT_NE(shown(view, QStringLiteral("peekPip")), nullptr);

    Vesk failed = card("ci/deploy", VeskState::Failure, "Deploy failed");
    failed.payload.subtitle = "Step 4 of 6 · migrations";
    failed.payload.actions = {button("logs", "Logs")};
    StatContent spend;
    spend.value = TypedValue::currency(312.4, "USD");
    spend.reference = TypedValue::currency(250, "USD");
    Vesk along = card("billing/spend", VeskState::Success, "API spend", spend);
    along.source = VeskSource{"billing", "Billing", std::string("creditcard"), IconTint::Blue};
    show({failed, along}, along.id());
    view.grab();
    EXPECT_NE(shown(view, QStringLiteral("peekStripFigure")), nullptr);
    EXPECT_NE(shown(view, QStringLiteral("peekStripStatus")), nullptr);
}

TEST_F(PeekViewTest, AReplyOpensTheNotchToItsFieldOrToTheOptionItNames) {
    struct AwayStage final : FirstRunStage {
        bool hasStage() const override { return false; }
        Size size(const NotchGeometry&) const override { return {0, 0}; }
        double widestWidth(const NotchGeometry&) const override { return 0; }
    };
    struct Case {
        const char* name;
        bool suggests;
        bool stageAway;
        bool editsOption;
    };
    const Case cases[] = {
        {"no suggester: the reply field", false, false, false},
        {"a suggester: the card's option", true, false, true},
        {"a suggester while the onboarding stepped away", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NotchViewModel notch{notchScreen(true), scheduler};
        notch.setContent(&data);
        if (c.stageAway) notch.setFirstRun(std::make_shared<AwayStage>());
        PeekPresenter notchPeeks{store, layouts, &notch, clock};
        VeskInteractions record;
        int opens = 0;
        record.openNotch = [&opens] { ++opens; };
        record.suggestsOption = [&c](const std::string& source, const std::string& option) {
            return c.suggests && source == "weather" && option == "city";
        };
        interactions.setInteractions(record);

        Vesk weather = card("weather/now", VeskState::Attention, "Weather");
        weather.source.id = "weather";
        VeskAction city = button("city", "Change city");
        city.input = VeskAction::Input::Text;
        weather.payload.actions = {city};
        store.load({weather}, Peek{weather.id(), VeskState::Attention, clock.now() + 4.5, std::nullopt}, std::nullopt);
        notch.contentChanged();
        ASSERT_EQ(notch.presentationName(), "peek");

        testing::ViewHarness view(1);
        ASSERT_TRUE(view.load(kHost,
                              {{"model", QVariant::fromValue<QObject*>(&notch)},
                               {"ears", QVariant::fromValue<QObject*>(&ears)},
                               {"arrangement", QVariant::fromValue<QObject*>(&arrangement)},
                               {"interactions", QVariant::fromValue<QObject*>(&interactions)},
                               {"peeks", QVariant::fromValue<QObject*>(&notchPeeks)}},
                              0))
            << view.errors().toStdString();
        view.grab();
        view.click(rectOf(shown(view, QStringLiteral("peekPrimary"))).center());
        EXPECT_EQ(opens, 1) << "the notch opens";
        EXPECT_TRUE(performed.empty()) << "a reply is typed in the open notch, not sent from the peek";
        const NotchPanelState& panel = notch.panel();
        if (c.editsOption) {
            EXPECT_EQ(panel.openVeskID, "weather/now");
            EXPECT_EQ(panel.openVeskSourceID, "weather");
            ASSERT_TRUE(panel.pendingOptionEdit.has_value());
            EXPECT_EQ(panel.pendingOptionEdit->name, "city");
            EXPECT_EQ(panel.pendingOptionEdit->text, "");
            EXPECT_FALSE(panel.replyingKey.has_value());
        } else {
            EXPECT_EQ(panel.replyingKey, std::optional<std::string>("weather/now#" + city.key()));
            EXPECT_EQ(panel.replyingInitialText, "");
            EXPECT_FALSE(panel.pendingOptionEdit.has_value());
        }
    }
}

TEST_F(PeekViewTest, OnlyThePeekingCardsStateMovesThePeek) {
    struct Case {
        VeskState first;
        VeskState along;
        QString effect;
    };
    const Case cases[] = {
        {VeskState::Stalled, VeskState::Running, "pulse"}, {VeskState::Success, VeskState::Running, "sweep"},
        {VeskState::Failure, VeskState::Running, "shake"}, {VeskState::Attention, VeskState::Failure, ""},
        {VeskState::Running, VeskState::Stalled, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.first));
        const Vesk first = card("ci/first", c.first, "First");
        const Vesk along = card("ci/along", c.along, "Along");
        show({first, along}, along.id());
        testing::ViewHarness view(1);
        ASSERT_TRUE(load(view)) << view.errors().toStdString();
        view.grab();
        QQuickItem* content = view.item(QStringLiteral("peekContent"));
        ASSERT_NE(content, nullptr);
        QList<QQuickItem*> effects;
        for (QQuickItem* item : view.items(QStringLiteral("stateEffect")))
            if (content->isAncestorOf(item)) effects.push_back(item);
        ASSERT_EQ(effects.size(), 1) << "one effect, around the whole peek";
        EXPECT_EQ(effects.front()->property("effect").toString(), c.effect);
    }
}

TEST_F(PeekViewTest, TheBandKeepsBesideTheHousingAndTheStripShowsOneLine) {
    StatContent requests;
    requests.value = TypedValue::number(42);
    Vesk first = card("ci/first", VeskState::Running, "First");
    first.source.title = "A source with a name far too long to sit beside the camera housing";
    first.source.icon = "no.such.symbol";
    Vesk along = card("ci/along", VeskState::Running, "Requests", requests);
    along.payload.subtitle = "Checkout · EU · today";
    show({first, along}, along.id());
    testing::ViewHarness view(2);
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    view.grab();

    const QRectF shape = view.geometry(QStringLiteral("notchShape"));
    const double housingLeft = shape.center().x() - 185.0 / 2;
    EXPECT_LE(rectOf(shown(view, QStringLiteral("peekSourceName"))).right(), housingLeft + 0.5)
        << "a long source name is cut before the housing";
    EXPECT_FALSE(view.item(QStringLiteral("peekStatus"))->isVisible()) << "a running card has no status";
    QQuickItem* symbol = shown(view, QStringLiteral("peekGlyphSymbol"));
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->property("symbol").toString(), "circle.fill");

    // The strip: the figure without its caption, then the headline and the detail.
    QQuickItem* figure = shown(view, QStringLiteral("peekStripFigure"));
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->property("text").toString(), "42");
    EXPECT_EQ(shown(view, QStringLiteral("peekStripLine"))->property("text").toString(), "Checkout · EU · today");
    EXPECT_EQ(shown(view, QStringLiteral("peekStripStatus")), nullptr);

    // A question peeking along: its code without the context, and its status as a dot before
    // the word.
    Vesk ask = card("ci/ask", VeskState::Attention, "Deploy");
    ask.payload.subtitle = "Run it? `make deploy`";
    show({first, ask}, ask.id());
    view.grab();
    EXPECT_EQ(shown(view, QStringLiteral("peekStripFigure")), nullptr);
    EXPECT_EQ(shown(view, QStringLiteral("peekStripLine"))->property("text").toString(), "Run it? · make deploy");
    QQuickItem* dot = shown(view, QStringLiteral("peekStatusDot"));
    ASSERT_NE(dot, nullptr);
    EXPECT_DOUBLE_EQ(dot->width(), 7);
    const Rgba warning = color(Tone::Warning);
    EXPECT_TRUE(testing::colorNear(view.colorAt(rectOf(dot).center()),
                                   QColor::fromRgbF(warning.red, warning.green, warning.blue), 12));
}

TEST(CappedWidthTest, NeverWiderThanItsCapAndNoWiderThanItsContent) {
    testing::ViewHarness view(1);
    ASSERT_TRUE(view.load(QStringLiteral(R"(
Column {
    CappedWidth { objectName: "empty"; max: 100 }
    CappedWidth { objectName: "narrow"; max: 100; Rectangle { implicitWidth: 40; implicitHeight: 10 } }
    CappedWidth { objectName: "wide"; max: 100; Rectangle { implicitWidth: 400; implicitHeight: 10 } }
})"))) << view.errors().toStdString();
    view.grab();
    EXPECT_EQ(view.geometry(QStringLiteral("empty")).size(), QSizeF(0, 0));
    EXPECT_DOUBLE_EQ(view.geometry(QStringLiteral("narrow")).width(), 40);
    EXPECT_DOUBLE_EQ(view.geometry(QStringLiteral("wide")).width(), 100);
    EXPECT_DOUBLE_EQ(view.item(QStringLiteral("wide"))->childItems().front()->childItems().front()->width(), 100)
        << "the content is given the capped width";
}

TEST(PeekGlyphTest, APixelIconDrawsItsSpriteTallerThanTheGlyph) {
    testing::ViewHarness view(1);
    ASSERT_TRUE(view.load(QStringLiteral(R"(
Row {
    PeekGlyph { objectName: "sprite"; icon: "pixel:pip.cheer"; tint: "pink"; size: 20 }
    PeekGlyph { objectName: "symbol"; icon: "hammer"; size: 20 }
})"))) << view.errors().toStdString();
    view.grab();
    EXPECT_DOUBLE_EQ(view.geometry(QStringLiteral("peekGlyphSprite")).height(), 28);
    EXPECT_EQ(view.item(QStringLiteral("peekGlyphSprite"))->property("name").toString(), "pip.cheer");
    EXPECT_EQ(view.items(QStringLiteral("peekGlyphSymbol")).at(1)->property("symbol").toString(), "hammer");
}

TEST_F(PeekViewTest, ThePresenterFollowsTheItemsTheLayoutAndThePresentation) {
    ListItem first;
    first.id = "a";
    first.title = "First item";
    ListItem second;
    second.id = "b";
    second.title = "Second item";
    ListContent items;
    items.items = {first, second};
    const Vesk list = card("ci/list", VeskState::Running, "List", items);
    const Vesk other = card("ci/other", VeskState::Running, "Other", items);
    store.load({list, other}, Peek{list.id(), VeskState::Running, clock.now() + 4.5, std::string("b")},
               Peek{other.id(), VeskState::Running, clock.now() + 4.5, std::string("a")});
    model.contentChanged();
    ASSERT_TRUE(peeks.hasPeek());
    EXPECT_EQ(peeks.peek().headline(), "Second item");
    ASSERT_TRUE(peeks.hasAlongside());
    EXPECT_EQ(peeks.alongside().headline(), "First item");
    EXPECT_EQ(peeks.peek().sourceTint(), "");

    NotchLayout layout;
    layout.appearance["ci"] = VeskAppearance{IconTint::Purple, std::nullopt, true};
    layouts.setLayout(layout);
    EXPECT_EQ(peeks.peek().sourceTint(), "purple") << "the layout's tint reaches the peek at once";

    model.setExpanded(true);
    EXPECT_FALSE(peeks.hasPeek()) << "an open notch shows no peek";
    EXPECT_FALSE(peeks.hasAlongside());
}

TEST_F(PeekViewTest, APeekWhoseCardIsGoneShowsNothing) {
    show({card("ci/build", VeskState::Success, "Build")});
    testing::ViewHarness view(1);
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    view.grab();
    EXPECT_NE(view.item(QStringLiteral("peekContent")), nullptr);
    EXPECT_TRUE(peeks.hasPeek());
    store.remove("ci/build");
    model.contentChanged();
    testing::ViewHarness::wait(20);
    view.grab();
    EXPECT_FALSE(peeks.hasPeek());
    EXPECT_EQ(view.item(QStringLiteral("peekContent")), nullptr);
}

}  // namespace peek_view_test
}  // namespace nimbril
