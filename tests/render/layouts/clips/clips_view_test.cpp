#include <QQuickItem>

#include <gtest/gtest.h>

#include "app/render/components/vesk_value.h"
#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace clips_view_test {

constexpr double kNow = 1781000000;

QVariant clipsCard(std::vector<std::string> previews, bool pastes = false) {
    Vesk vesk;
    vesk.payload.id = "builtin.clipboard/history";
    vesk.payload.title = "Clipboard";
    vesk.payload.state = VeskState::Idle;
    ClipsContent content;
    for (std::size_t i = 0; i < previews.size(); ++i) {
        ClipItem clip;
        clip.id = "c" + std::to_string(i);
        clip.preview = previews[i];
        clip.app = "Terminal";
        clip.copiedAt = kNow - 120;
        content.clips.push_back(clip);
    }
    if (pastes) content.pastes = true;
    vesk.payload.content = content;
    vesk.source.id = "builtin.clipboard";
    return QVariant::fromValue(VeskValue(std::make_shared<const Vesk>(std::move(vesk))));
}

std::vector<std::string> numbered(std::size_t count) {
    std::vector<std::string> previews;
    for (std::size_t i = 0; i < count; ++i) previews.push_back("copy " + std::to_string(i));
    return previews;
}

// A notch model and interactions bundle of the test's own, recording what the views report.
const QString kHost = QStringLiteral(R"(
Item {
    id: root
    required property vesk card
    property int form: CardForms.Card
    property int style: 0
    property var calls: []
    width: 380; height: 420
    QtObject {
        id: model
        property string openVeskID: root.card.id
        property string entryQuery: ""
        property bool isFilteringEntries: false
        property bool filterFieldReady: false
        property var entrySelection
        property string replyingKey: ""
        property var replyDrafts: ({})
    }
    QtObject {
        id: interactions
        function perform(vesk, action, text) { root.calls = root.calls.concat(["perform " + action.id]) }
        function setNeedsKeyboard(needed) { root.calls = root.calls.concat(["keyboard " + needed]) }
        function useEntry(vesk, index) { root.calls = root.calls.concat(["use " + index]) }
        function openDetail(vesk) { root.calls = root.calls.concat(["detail"]) }
    }
    property alias model: model
    ViewEnvironment.notchModel: model
    ViewEnvironment.interactions: interactions
    ViewEnvironment.entrySelection: model.entrySelection
    LayoutDispatch { objectName: "dispatch"; vesk: root.card; form: root.form; style: root.style; width: 360 }
})");

QObject* modelOf(ViewHarness& view) { return view.root()->property("model").value<QObject*>(); }
QStringList calls(ViewHarness& view) { return view.root()->property("calls").toStringList(); }

TEST(ClipsViewTest, TheCardShowsThreeClipsAndAMoreLineForTheRest) {
    struct Case {
        std::size_t clips;
        int rows;
        int more;  // 0: no more line
    };
    const Case cases[] = {{0, 0, 0}, {1, 1, 0}, {3, 3, 0}, {4, 3, 1}, {40, 3, 37}};
    for (const Case& c : cases) {
        viewServices().clock.set(kNow);
        ViewHarness view;
        ASSERT_TRUE(view.load(kHost, {{"card", clipsCard(numbered(c.clips))}})) << view.errors().toStdString();
        EXPECT_EQ(view.items(QStringLiteral("clipRow")).size(), c.rows) << c.clips;
        QQuickItem* more = view.item(QStringLiteral("clipsMore"));
        ASSERT_NE(more, nullptr);
        if (c.more == 0) {
            EXPECT_FALSE(more->isVisible()) << c.clips;
        } else {
            EXPECT_TRUE(more->isVisible()) << c.clips;
            ASSERT_NE(more, nullptr);
            EXPECT_EQ(more->property("count").toInt(), c.more);
        }
        EXPECT_EQ(view.item(QStringLiteral("clipsEmptyLine"))->isVisible(), c.clips == 0);
    }
}

TEST(ClipsViewTest, TheFilterShowsOnlyOnTheOpenCardFromSixClips) {
    for (const std::size_t count : {5u, 6u}) {
        ViewHarness view;
        ASSERT_TRUE(view.load(kHost, {{"card", clipsCard(numbered(count))}, {"form", 1}, {"style", 1}}))
            << view.errors().toStdString();
        EXPECT_EQ(view.item(QStringLiteral("clipFilter")) != nullptr, count == 6) << count;
    }
    ViewHarness typed;
    ASSERT_TRUE(typed.load(kHost, {{"card", clipsCard(numbered(5))}, {"form", 1}, {"style", 1}}));
    modelOf(typed)->setProperty("entryQuery", "zz");
    ASSERT_NE(typed.item(QStringLiteral("clipFilter")), nullptr);
    EXPECT_EQ(typed.item(QStringLiteral("clipsNoMatch"))->property("text").toString(),
              QStringLiteral("Nothing copied has \u201czz\u201d in it"));
    EXPECT_TRUE(typed.item(QStringLiteral("clipsNoMatch"))->isVisible());
    EXPECT_EQ(typed.item(QStringLiteral("clipsCaption"))->property("text").toString(),
              QStringLiteral("5 copies \u00b7 click to copy again"));
}

TEST(ClipsViewTest, TypingBeforeTheFieldHasFocusLandsInOrderAndTheKeysDriveTheSelection) {
    viewServices().clock.set(kNow);
    ViewHarness view;
    const auto card = clipsCard({"abc one", "xyz", "ab two", "nothing", "three ab", "zzz"});
    ASSERT_TRUE(view.load(kHost, {{"card", card}, {"form", 1}, {"style", 1}})) << view.errors().toStdString();
    QObject* model = modelOf(view);
    // The notch turns filtering on with the first letter and keeps feeding it until the field is ready.
    model->setProperty("entryQuery", "a");
    model->setProperty("isFilteringEntries", true);
    model->setProperty("entryQuery", "ab");
    QQuickItem* field = view.item(QStringLiteral("clipFilterField"));
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(model->property("filterFieldReady").toBool());
    viewServices().scheduler.advance(6 * 0.060 + 0.030);
    EXPECT_TRUE(model->property("filterFieldReady").toBool());
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("ab"));
    EXPECT_EQ(field->property("cursorPosition").toInt(), 2);
    EXPECT_EQ(view.items(QStringLiteral("clipRow")).size(), 3);

    for (int i = 0; i < 5; ++i) view.key(Qt::Key_Down);
    EXPECT_EQ(model->property("entrySelection").toInt(), 2);
    view.key(Qt::Key_Return);
    EXPECT_TRUE(calls(view).contains(QStringLiteral("use 2")));

    view.key(Qt::Key_Escape);
    EXPECT_EQ(model->property("entryQuery").toString(), QString());
    EXPECT_TRUE(model->property("isFilteringEntries").toBool());
    EXPECT_EQ(model->property("entrySelection").toInt(), 0);
    view.key(Qt::Key_Escape);
    EXPECT_FALSE(model->property("isFilteringEntries").toBool());
    EXPECT_FALSE(model->property("filterFieldReady").toBool());
    EXPECT_TRUE(calls(view).contains(QStringLiteral("keyboard false")));
    ViewHarness::wait(1);  // the field goes at the next turn of the loop
    ASSERT_NE(view.item(QStringLiteral("clipFilterButton")), nullptr);
    EXPECT_EQ(view.item(QStringLiteral("clipFilterButton"))->property("text").toString(),
              QStringLiteral("Filter 6 copies"));
}

TEST(ClipsViewTest, AFieldThatLeavesBeforeItIsReadyNeverMarksItselfReady) {
    ViewHarness view;
    ASSERT_TRUE(view.load(kHost, {{"card", clipsCard(numbered(8))}, {"form", 1}, {"style", 1}}));
    QObject* model = modelOf(view);
    model->setProperty("isFilteringEntries", true);
    viewServices().scheduler.advance(0.07);
    model->setProperty("isFilteringEntries", false);
    viewServices().scheduler.advance(1);
    EXPECT_FALSE(model->property("filterFieldReady").toBool());
}

TEST(ClipsViewTest, APressCopiesAndSaysSoForAMoment) {
    for (const bool pastes : {false, true}) {
        viewServices().clock.set(kNow);
        ViewHarness view;
        ASSERT_TRUE(view.load(kHost, {{"card", clipsCard({"hello"}, pastes)}})) << view.errors().toStdString();
        const auto presses = view.items(QStringLiteral("clipRowPress"));
        ASSERT_EQ(presses.size(), 1);
        const QRectF row =
            presses.front()->mapRectToScene(QRectF(0, 0, presses.front()->width(), presses.front()->height()));
        view.click(row.center());
        EXPECT_TRUE(calls(view).contains(QStringLiteral("perform copy:c0")));
        const auto feedbacks = view.items(QStringLiteral("clipFeedback"));
        ASSERT_EQ(feedbacks.size(), 1);
        QQuickItem* feedback = feedbacks.front();
        EXPECT_TRUE(feedback->isVisible());
        EXPECT_EQ(feedback->property("text").toString().trimmed(),
                  pastes ? QStringLiteral("Pasted") : QStringLiteral("Copied"));
        ViewHarness::wait(1600);
        EXPECT_FALSE(feedback->isVisible());
        EXPECT_EQ(view.items(QStringLiteral("clipTime")).front()->property("text").toString(),
                  QStringLiteral("2m ago"));
    }
}

}  // namespace clips_view_test
}  // namespace nimbril::testing
