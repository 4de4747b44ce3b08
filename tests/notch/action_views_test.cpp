// The buttons under a card as drawn and pressed: arming and confirming, holding, a press
// still being handled, a text action opening the reply field, what Return and Escape do in
// it, and the tile's fixed height.
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include "app/design/color_mix.h"
#include "app/design/notch_palette.h"
#include "app/design/qt_colors.h"
#include "app/notch/view_interactions.h"
#include "app/platform/menus/recording_pop_up_menu.h"
#include "app/notch/first_run_stage.h"
#include "app/notch/notch_view_model.h"
#include "app/render/components/vesk_value.h"
#include "tests/notch/model_checks.h"
#include "tests/support/view_harness.h"

namespace nimbril {
namespace action_views_test {

const QString kBar = QStringLiteral(R"(
Item {
    id: host
    required property QtObject model
    required property QtObject interactions
    required property vesk card
    property var actionList: ActionBars.barActions(card)
    width: 420
    height: 40
    ViewEnvironment.notchModel: model
    ViewEnvironment.interactions: interactions
    ViewEnvironment.isStaticRender: true
    ActionBar {
        objectName: "bar"
        width: host.width
        vesk: host.card
        actions: host.actionList
    }
})");

VeskAction action(std::string id, VeskAction::Role role = VeskAction::Role::Default) {
    VeskAction made{.id = std::move(id), .label = "Delete", .role = role};
    made.icon = "trash";
    return made;
}

VeskAction textAction(std::string id, std::optional<std::string> item = std::nullopt) {
    VeskAction made{.id = std::move(id), .label = "Reply"};
    made.input = VeskAction::Input::Text;
    made.placeholder = "Your answer";
    made.itemID = std::move(item);
    return made;
}

class ActionViewsTest : public ::testing::Test {
protected:
    ActionViewsTest() {
        VeskInteractions bundle;
        bundle.perform = [this](const Vesk&, const VeskAction& a, const std::optional<std::string>& text) {
            performed.push_back(a.key() + (text ? "=" + *text : ""));
            if (afterPerform) afterPerform();
        };
        bundle.setNeedsKeyboard = [this](bool needed) { keyboard.push_back(needed); };
        interactions.setInteractions(bundle);
    }

    VeskPtr card(std::vector<VeskAction> actions, LayoutContent content = StatContent{}) {
        Vesk vesk;
        vesk.payload.id = "src/a";
        vesk.payload.title = "Deploy";
        vesk.payload.state = VeskState::Attention;
        vesk.payload.content = std::move(content);
        vesk.payload.actions = std::move(actions);
        return std::make_shared<const Vesk>(vesk);
    }

    bool load(testing::ViewHarness& view, const VeskPtr& vesk, std::optional<std::vector<VeskAction>> actions = {}) {
        QVariantMap properties{{"model", QVariant::fromValue<QObject*>(&model)},
                               {"interactions", QVariant::fromValue<QObject*>(&interactions)},
                               {"card", QVariant::fromValue(VeskValue(vesk))}};
        if (actions) {
            QVariantList list;
            for (const VeskAction& a : *actions) list.push_back(QVariant::fromValue(ActionValue(a)));
            properties.insert("actionList", list);
        }
        return view.load(kBar, properties);
    }

    QQuickItem* button(testing::ViewHarness& view, int index = 0) {
        const auto buttons = view.items(QStringLiteral("barButton"));
        return index < buttons.size() ? buttons[index] : nullptr;
    }
    QPoint centre(QQuickItem* item) { return item->mapToScene({item->width() / 2, item->height() / 2}).toPoint(); }
    QString word(QQuickItem* button) {
        return button->findChild<QQuickItem*>(QStringLiteral("actionWord"))->property("text").toString();
    }

    ManualScheduler& scheduler = testing::viewServices().scheduler;
    NotchViewModel model{NotchGeometry{}, testing::viewServices().scheduler};
    RecordingPopUpMenu menu;
    ViewInteractions interactions{{}, nullptr, menu};
    std::vector<std::string> performed;
    std::vector<bool> keyboard;
    // What the card's source does while it performs, as a source that posts a new card at once.
    std::function<void()> afterPerform;
};

TEST_F(ActionViewsTest, OnePressArmsADestructiveActionAndASecondPerformsItOnce) {
    testing::ViewHarness view;
    ASSERT_TRUE(load(view, card({action("delete", VeskAction::Role::Destructive)}))) << view.errors().toStdString();
    QQuickItem* del = button(view);
    ASSERT_TRUE(del);
    EXPECT_EQ(word(del), "Delete");
    QTest::mouseClick(&view.window(), Qt::LeftButton, {}, centre(del));
    EXPECT_TRUE(performed.empty());
    EXPECT_EQ(model.armedConfirmKey(), "src/a#delete");
    EXPECT_EQ(word(del), "Press again");
    EXPECT_EQ(del->property("spokenName").toString(), "Delete, press again to confirm");
    view.grab();
    QTest::mouseClick(&view.window(), Qt::LeftButton, {}, centre(del));
    EXPECT_EQ(performed, std::vector<std::string>{"delete"});
    EXPECT_EQ(model.armedConfirmKey(), "");
}

TEST_F(ActionViewsTest, AFullHoldPerformsOnceAndTheReleaseAddsNothing) {
    testing::ViewHarness view;
    ASSERT_TRUE(load(view, card({action("delete", VeskAction::Role::Destructive)}))) << view.errors().toStdString();
    QQuickItem* del = button(view);
    ASSERT_TRUE(del);
    QTest::mousePress(&view.window(), Qt::LeftButton, {}, centre(del));
    scheduler.advance(0.5);
    EXPECT_TRUE(performed.empty());
    scheduler.advance(0.3);
    EXPECT_EQ(performed, std::vector<std::string>{"delete"});
    QTest::mouseRelease(&view.window(), Qt::LeftButton, {}, centre(del));
    EXPECT_EQ(performed, std::vector<std::string>{"delete"});
    EXPECT_EQ(model.armedConfirmKey(), "");
}

TEST_F(ActionViewsTest, APressStillBeingHandledDimsTheButtonAndTakesNoClicks) {
    Vesk vesk = *card({action("go")});
    vesk.pressed.insert("go");
    testing::ViewHarness view;
    ASSERT_TRUE(load(view, std::make_shared<const Vesk>(vesk))) << view.errors().toStdString();
    QQuickItem* go = button(view);
    ASSERT_TRUE(go);
    EXPECT_DOUBLE_EQ(go->opacity(), 0.45);
    EXPECT_FALSE(go->isEnabled());
    EXPECT_EQ(go->property("spokenName").toString(), "Delete, working");
    QTest::mouseClick(&view.window(), Qt::LeftButton, {}, centre(go));
    EXPECT_TRUE(performed.empty());
}

TEST_F(ActionViewsTest, ReturnSendsTheReplyAsTypedAndBlankTextCancels) {
    struct Case {
        QString typed;
        int key;
        std::vector<std::string> performed;
    };
    const Case cases[] = {
        {"  yes  ", Qt::Key_Return, {"answer=  yes  "}},
        {"   ", Qt::Key_Return, {}},
        {"maybe", Qt::Key_Escape, {}},
    };
    for (const Case& c : cases) {
        performed.clear();
        keyboard.clear();
        testing::ViewHarness view;
        ASSERT_TRUE(load(view, card({textAction("answer"), action("skip")}))) << view.errors().toStdString();
        QQuickItem* reply = button(view);
        ASSERT_TRUE(reply);
        QTest::mouseClick(&view.window(), Qt::LeftButton, {}, centre(reply));
        EXPECT_TRUE(performed.empty()) << "a text action never performs on a press, nor arms";
        EXPECT_EQ(model.armedConfirmKey(), "");
        EXPECT_EQ(model.replyingKey(), "src/a#answer");
        view.grab();
        QQuickItem* input = view.item(QStringLiteral("replyInput"));
        ASSERT_TRUE(input);
        EXPECT_EQ(keyboard, std::vector<bool>{true});
        input->forceActiveFocus();
        for (QChar ch : c.typed) QTest::keyClick(&view.window(), ch.toLatin1());
        EXPECT_EQ(model.replyDrafts().value("src/a").toString(), c.typed) << "typed text is the card's draft";
        QTest::keyClick(&view.window(), Qt::Key(c.key));
        EXPECT_EQ(performed, c.performed) << c.typed.toStdString();
        EXPECT_FALSE(model.replyDrafts().contains("src/a")) << c.typed.toStdString();
        EXPECT_EQ(model.replyingKey(), "");
        ASSERT_FALSE(keyboard.empty());
        EXPECT_FALSE(keyboard.back()) << "the keyboard is given back";
    }
}

// A source may answer a reply by posting a new card at once, which takes the field away while
// it is still sending: nothing of the field may run after that, or Qt reports a script error.
TEST_F(ActionViewsTest, AReplyWhoseCardIsReplacedWhileSendingLogsNothing) {
    testing::ViewHarness view;
    ASSERT_TRUE(load(view, card({textAction("answer"), action("skip")}))) << view.errors().toStdString();
    afterPerform = [&] { view.root()->setProperty("card", QVariant::fromValue(VeskValue(card({action("skip")})))); };
    QTest::mouseClick(&view.window(), Qt::LeftButton, {}, centre(button(view)));
    view.grab();
    QQuickItem* input = view.item(QStringLiteral("replyInput"));
    ASSERT_TRUE(input);
    input->forceActiveFocus();
    for (QChar ch : QStringLiteral("Portland")) QTest::keyClick(&view.window(), ch.toLatin1());
    testing::ModelWarnings warnings;
    QTest::keyClick(&view.window(), Qt::Key_Return);
    view.grab();
    EXPECT_EQ(performed, std::vector<std::string>{"answer=Portland"});
    EXPECT_EQ(view.item(QStringLiteral("replyInput")), nullptr) << "the new card has no reply";
    EXPECT_EQ(warnings.text(), "");
    ASSERT_FALSE(keyboard.empty());
    EXPECT_FALSE(keyboard.back()) << "the keyboard is given back";
    EXPECT_FALSE(model.replyDrafts().contains("src/a"));
}

TEST_F(ActionViewsTest, AListItemsTextActionOpensItsOwnReplyField) {
    ListContent list;
    ListItem item;
    item.id = "42";
    item.title = "Question";
    item.actions = {textAction("answer")};
    list.items = {item};
    // A list row's bar holds the item's actions, each tagged with the item.
    testing::ViewHarness view;
    ASSERT_TRUE(load(view, card({}, list), {{textAction("answer", "42"), textAction("answer", "43")}}))
        << view.errors().toStdString();
    QQuickItem* reply = button(view);
    ASSERT_TRUE(reply);
    QTest::mouseClick(&view.window(), Qt::LeftButton, {}, centre(reply));
    EXPECT_EQ(model.replyingKey(), "src/a#answer@42");
    view.grab();
    EXPECT_TRUE(view.item(QStringLiteral("replyField"))) << "the field shows, not the moved-on line";
    EXPECT_FALSE(view.item(QStringLiteral("movedOn")));
}

TEST_F(ActionViewsTest, AKeptDraftWhoseActionLeftShowsTheMovedOnLine) {
    model.openReply(QStringLiteral("src/a"), QStringLiteral("gone"), QString());
    model.keepReplyDraft("src/a", "half an answer");
    testing::ViewHarness view;
    ASSERT_TRUE(load(view, card({action("other")}))) << view.errors().toStdString();
    view.grab();
    QQuickItem* movedOn = view.item(QStringLiteral("movedOn"));
    ASSERT_TRUE(movedOn);
    EXPECT_EQ(movedOn->property("text").toString(), "Moved on \u00b7 your reply is kept");
    QQuickItem* tip = movedOn->findChild<QQuickItem*>(QStringLiteral("movedOnTip"));
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->property("text").toString(),
              "It stopped waiting before you sent this. Reply again and your words are still there.");
    EXPECT_FALSE(tip->property("shown").toBool());
    view.hover(QPointF(centre(movedOn)));
    EXPECT_TRUE(tip->property("shown").toBool()) << "the help shows while the pointer rests on the line";
    QTest::mouseClick(&view.window(), Qt::LeftButton, {}, centre(movedOn));
    EXPECT_EQ(model.replyingKey(), "");
    EXPECT_EQ(model.replyDrafts().value("src/a").toString(), "half an answer");
}

TEST_F(ActionViewsTest, ATextActionEditsTheSuggestedOptionUnlessTheOnboardingShowsItsStage) {
    struct Stage final : FirstRunStage {
        explicit Stage(bool shown) : shown(shown) {}
        bool hasStage() const override { return shown; }
        Size size(const NotchGeometry&) const override { return {0, 0}; }
        double widestWidth(const NotchGeometry&) const override { return 0; }
        bool shown;
    };
    struct Case {
        const char* name;
        std::optional<bool> stageShown;  // none: no onboarding at all
        bool editsOption;
    };
    const Case cases[] = {
        {"no onboarding", std::nullopt, true},
        {"the onboarding stepped away", false, true},
        {"the onboarding shows its stage", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NotchViewModel notch{NotchGeometry{}, testing::viewServices().scheduler};
        if (c.stageShown) notch.setFirstRun(std::make_shared<Stage>(*c.stageShown));
        VeskInteractions bundle;
        bundle.suggestsOption = [](const std::string& source, const std::string& option) {
            return source == "weather" && option == "city";
        };
        ViewInteractions suggesting{{}, nullptr, menu};
        suggesting.setInteractions(bundle);

        Vesk weather = *card({textAction("city")});
        weather.source.id = "weather";
        testing::ViewHarness view;
        ASSERT_TRUE(view.load(kBar, {{"model", QVariant::fromValue<QObject*>(&notch)},
                                     {"interactions", QVariant::fromValue<QObject*>(&suggesting)},
                                     {"card", QVariant::fromValue(VeskValue(std::make_shared<const Vesk>(weather)))}}))
            << view.errors().toStdString();
        QQuickItem* city = button(view);
        ASSERT_TRUE(city);
        QTest::mouseClick(&view.window(), Qt::LeftButton, {}, centre(city));
        const NotchPanelState& panel = notch.panel();
        if (c.editsOption) {
            EXPECT_EQ(panel.openVeskID, "src/a");
            ASSERT_TRUE(panel.pendingOptionEdit.has_value());
            EXPECT_EQ(panel.pendingOptionEdit->name, "city");
            EXPECT_FALSE(panel.replyingKey.has_value());
        } else {
            EXPECT_EQ(panel.replyingKey, std::optional<std::string>("src/a#city"));
            EXPECT_FALSE(panel.pendingOptionEdit.has_value());
        }
    }
}

// The capsule as the software renderer draws it at scale 2 (the gallery's and a HiDPI screen's),
// for words of any width.
class ActionCapsuleTest : public ActionViewsTest {
protected:
    QRectF capsuleOf(testing::ViewHarness& view) {
        QQuickItem* shown = button(view);
        const QQuickItem* drawn = shown ? shown->findChild<QQuickItem*>(QStringLiteral("actionCapsule")) : nullptr;
        return drawn ? drawn->mapRectToScene({0, 0, drawn->width(), drawn->height()}) : QRectF();
    }
};

TEST_F(ActionCapsuleTest, AFilledButtonIsAsRoundAtItsRightEndAsAtItsLeft) {
    for (const std::string label : {"Join", "Re-run", "Open the pull request", "Ship it"}) {
        SCOPED_TRACE(label);
        testing::ViewHarness view(2);
        ASSERT_TRUE(load(view, card({{.id = "go", .label = label, .role = VeskAction::Role::Primary}})))
            << view.errors().toStdString();
        const QImage drawn = view.grab();
        const QRectF capsule = capsuleOf(view);
        ASSERT_GT(capsule.width(), capsule.height());
        // Each end is a half circle: only a few pixel rows reach its outermost column, at the
        // left end and at the right alike (a cut end reaches it over half its height).
        const int top = int(capsule.top() * 2), bottom = int(capsule.bottom() * 2);
        const int left = int(capsule.left() * 2) - 2, right = int(capsule.right() * 2) + 2;
        std::vector<std::pair<int, int>> rows;
        for (int y = top; y < bottom; ++y) {
            int first = right, last = left;
            for (int x = left; x <= right; ++x) {
                if (drawn.pixelColor(x, y).lightness() <= 128) continue;
                first = std::min(first, x);
                last = std::max(last, x);
            }
            if (first <= last) rows.emplace_back(first, last);
        }
        ASSERT_FALSE(rows.empty());
        int outermostLeft = right, outermostRight = left;
        for (const auto& [first, last] : rows) {
            outermostLeft = std::min(outermostLeft, first);
            outermostRight = std::max(outermostRight, last);
        }
        const auto reaching = [&rows](auto reaches) { return std::count_if(rows.begin(), rows.end(), reaches); };
        const auto atLeft = reaching([&](const auto& row) { return row.first == outermostLeft; });
        const auto atRight = reaching([&](const auto& row) { return row.second == outermostRight; });
        EXPECT_LE(atRight, atLeft + 2) << "rows at the right end's outermost column, against " << atLeft
                                       << " at the left";
    }
}

// One button alone, in the card's own look or the peek's drop-down look.
const QString kButton = QStringLiteral(R"(
Item {
    id: host
    required property QtObject model
    required property QtObject interactions
    required property vesk card
    required property veskAction act
    property bool glyph: false
    property bool dropsDown: false
    property bool filled: false
    property bool reduced: false
    width: 200
    height: 40
    ViewEnvironment.notchModel: model
    ViewEnvironment.interactions: interactions
    ViewEnvironment.isStaticRender: true
    ViewEnvironment.reduceMotion: reduced
    ActionButton {
        objectName: "button"
        x: 10
        y: 5
        vesk: host.card
        action: host.act
        glyphOnly: host.glyph
        prominent: host.filled
        dropDown: host.dropsDown ? { "fill": Qt.rgba(1, 0.6, 0.2, 1), "ink": "black" } : undefined
    }
})");

TEST_F(ActionViewsTest, AGlyphOnlyButtonNamesItsActionWhileHovered) {
    for (const bool glyph : {true, false}) {
        SCOPED_TRACE(glyph ? "glyph" : "word");
        const VeskAction shown = action("delete");
        testing::ViewHarness view;
        ASSERT_TRUE(view.load(kButton, {{"model", QVariant::fromValue<QObject*>(&model)},
                                        {"interactions", QVariant::fromValue<QObject*>(&interactions)},
                                        {"card", QVariant::fromValue(VeskValue(card({shown})))},
                                        {"act", QVariant::fromValue(ActionValue(shown))},
                                        {"glyph", glyph}}))
            << view.errors().toStdString();
        view.grab();
        QQuickItem* tip = view.item(QStringLiteral("actionTip"));
        ASSERT_TRUE(tip);
        view.hover(QPointF(centre(view.item(QStringLiteral("button")))));
        EXPECT_TRUE(tip->property("shown").toBool());
        EXPECT_EQ(tip->property("text").toString(), glyph ? "Delete" : "") << "a word needs no help";
    }
}

TEST_F(ActionViewsTest, ADropDownButtonSitsOnTheStrongFillBrightensWhenHoveredAndGivesWhilePressed) {
    struct Case {
        const char* name;
        bool filled;
        bool reduced;
        QColor rest;
        QColor hovered;
        double pressedScale;
        double pressedOpacity;
    };
    const auto mixed = [](Rgba colour, double by) { return toQColor(mixedTowardWhite(colour, by)); };
    const Rgba orange{1, 0.6, 0.2, 1};
    const Case cases[] = {
        {"unfilled", false, false, toQColor(NotchPalette::fillStrong), mixed(NotchPalette::fillStrong, 0.08), 0.93, 1},
        {"filled", true, false, toQColor(orange), mixed(orange, 0.14), 0.93, 1},
        {"under reduced motion", false, true, toQColor(NotchPalette::fillStrong), mixed(NotchPalette::fillStrong, 0.08),
         1, 0.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const VeskAction shown{.id = "open", .label = "Open"};
        testing::ViewHarness view;
        ASSERT_TRUE(view.load(kButton, {{"model", QVariant::fromValue<QObject*>(&model)},
                                        {"interactions", QVariant::fromValue<QObject*>(&interactions)},
                                        {"card", QVariant::fromValue(VeskValue(card({shown})))},
                                        {"act", QVariant::fromValue(ActionValue(shown))},
                                        {"dropsDown", true},
                                        {"filled", c.filled},
                                        {"reduced", c.reduced}}))
            << view.errors().toStdString();
        view.grab();
        QQuickItem* button = view.item(QStringLiteral("button"));
        QQuickItem* capsule = view.item(QStringLiteral("actionCapsule"));
        QQuickItem* label = view.item(QStringLiteral("actionLabel"));
        ASSERT_TRUE(button && capsule && label);
        const auto colourOf = [&] { return capsule->property("color").value<QColor>().rgba(); };
        EXPECT_EQ(colourOf(), c.rest.rgba());
        // From outside the button, so that each case's window sees the pointer arrive.
        view.hover(QPointF(195, 35));
        view.hover(QPointF(centre(button)));
        // Reduced motion eases the change over its short motion even in a still render.
        QTRY_COMPARE_WITH_TIMEOUT(colourOf(), c.hovered.rgba(), 2000);
        QTest::mousePress(&view.window(), Qt::LeftButton, {}, centre(button));
        QTRY_COMPARE_WITH_TIMEOUT(label->scale(), c.pressedScale, 2000);
        QTRY_COMPARE_WITH_TIMEOUT(label->opacity(), c.pressedOpacity, 2000);
        QTest::mouseRelease(&view.window(), Qt::LeftButton, {}, centre(button));
        QTRY_COMPARE_WITH_TIMEOUT(label->scale(), 1.0, 2000);
        QTRY_COMPARE_WITH_TIMEOUT(label->opacity(), 1.0, 2000);
        ASSERT_EQ(performed.size(), 1u);
        performed.clear();
    }
}

const QString kTile = QStringLiteral(R"(
Item {
    id: host
    required property vesk card
    width: 170
    height: 90
    ViewEnvironment.isStaticRender: true
    VeskTile { objectName: "tile"; width: 170; vesk: host.card }
})");

TEST_F(ActionViewsTest, ATileIsAlways66PointsHigh) {
    ListContent list;
    list.items.resize(3);
    ProgressContent steps;
    steps.stepIndex = 2;
    steps.stepCount = 5;
    MediaContent media;
    media.title = "Song";
    const LayoutContent contents[] = {StatContent{TypedValue::number(42), {}, {}, {}, {}}, list, steps, media,
                                      StatContent{TypedValue::text(""), {}, {}, {}, {}}};
    for (const LayoutContent& content : contents) {
        testing::ViewHarness view(2);
        ASSERT_TRUE(view.load(kTile, {{"card", QVariant::fromValue(VeskValue(card({action("go")}, content)))}}))
            << view.errors().toStdString();
        view.grab();
        EXPECT_EQ(view.geometry(QStringLiteral("tile")).height(), 66);
        EXPECT_EQ(view.geometry(QStringLiteral("tileBlock")).height(), 66);
    }
}

}  // namespace action_views_test
}  // namespace nimbril
