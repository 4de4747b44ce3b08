#include <gtest/gtest.h>

#include <QLocale>

#include "app/render/components/vesk_value.h"
#include "tests/render/card_fixtures.h"
#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace row_anatomy_view_test {

QVariant value(Vesk vesk) { return QVariant::fromValue(VeskValue(std::make_shared<const Vesk>(std::move(vesk)))); }

QRectF frameIn(const ViewHarness& view, const QString& name) { return view.geometry(name).translated(-view.origin()); }

const QString kRow = QStringLiteral(R"(
Item {
    id: root
    required property vesk card
    property real rowWidth: 400
    property real trailingWidth: 60
    width: rowWidth; height: 40
    RowAnatomy {
        objectName: "row"
        width: root.rowWidth
        vesk: root.card
        content: Rectangle { objectName: "text"; implicitWidth: 40; implicitHeight: 16; color: "#3060c0" }
        trailing: Text {
            objectName: "glance"
            width: root.trailingWidth
            text: "a trailing glance\nwith two lines"
            color: "white"
        }
    }
})");

TEST(RowAnatomyViewTest, TheTextColumnTakesTheRoomLeftAndNeverLessThan120Points) {
    struct Case {
        double rowWidth;
        double trailingWidth;
        double textWidth;
    };
    const Case cases[] = {{400, 60, 0}, {200, 100, 120}};
    for (const Case& c : cases) {
        ViewHarness view;
        Vesk vesk = card({});
        ASSERT_TRUE(
            view.load(kRow, {{"card", value(vesk)}, {"rowWidth", c.rowWidth}, {"trailingWidth", c.trailingWidth}}))
            << view.errors().toStdString();
        view.grab();
        const QRectF icon = frameIn(view, QStringLiteral("rowIcon"));
        const QRectF text = frameIn(view, QStringLiteral("rowText"));
        const QRectF trailing = frameIn(view, QStringLiteral("rowTrailing"));
        EXPECT_EQ(icon.left(), 0);
        EXPECT_EQ(text.left(), icon.right() + 8);
        if (c.textWidth > 0) {
            EXPECT_EQ(text.width(), c.textWidth);
            // Pushed out beyond the row rather than closer to the text.
            EXPECT_EQ(trailing.left(), text.right() + 8);
        } else {
            EXPECT_EQ(trailing.right(), c.rowWidth);
            EXPECT_EQ(text.width(), c.rowWidth - icon.width() - 8 - 8 - c.trailingWidth);
        }
        EXPECT_EQ(view.item(QStringLiteral("glance"))->property("maximumLineCount").toInt(), 1);
    }
}

const QString kTitle = QStringLiteral(R"(
Item {
    id: root
    property string title
    property var detail
    property var updatedAt
    property int lines: 1
    width: 300; height: 80
    RowTitleDetail {
        objectName: "column"
        width: 200
        title: root.title
        secondary: "3 of 5"
        detail: root.detail
        updatedAt: root.updatedAt
        detailLineLimit: root.lines
    }
})");

TEST(RowAnatomyViewTest, ALongHashTitleIsShortenedAroundAnEllipsis) {
    const QString hash = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
    ViewHarness view;
    ASSERT_TRUE(view.load(kTitle, {{"title", hash}})) << view.errors().toStdString();
    EXPECT_EQ(view.item(QStringLiteral("rowTitle"))->property("text").toString(),
              hash.left(14) + QChar(0x2026) + hash.right(15));
    const QRectF title = view.geometry(QStringLiteral("rowTitle"));
    const QRectF secondary = view.geometry(QStringLiteral("rowSecondary"));
    EXPECT_EQ(secondary.left(), title.right() + 2);
}

TEST(RowAnatomyViewTest, TheTimeOfTheUpdateTakesThePlaceOfTheDetail) {
    ViewHarness view;
    const double now = viewServices().clock.now();
    ASSERT_TRUE(view.load(kTitle, {{"title", "Build"}, {"detail", "compiling"}, {"updatedAt", now - 300}}))
        << view.errors().toStdString();
    EXPECT_TRUE(view.item(QStringLiteral("rowUpdated"))->isVisible());
    EXPECT_TRUE(view.item(QStringLiteral("rowUpdated"))->property("text").toString().startsWith("Updated "));
    EXPECT_FALSE(view.item(QStringLiteral("rowDetail"))->isVisible());
}

TEST(RowAnatomyViewTest, AMultiLineDetailWrapsUpToItsLimit) {
    const QString longDetail = QStringLiteral(
        "one two three four five six seven eight nine ten eleven twelve "
        "thirteen fourteen fifteen sixteen seventeen eighteen nineteen twenty");
    struct Case {
        int limit;
        int lines;
    };
    for (const Case& c : {Case{1, 1}, Case{3, 3}}) {
        ViewHarness view;
        ASSERT_TRUE(view.load(kTitle, {{"title", "Build"}, {"detail", longDetail}, {"lines", c.limit}}))
            << view.errors().toStdString();
        QQuickItem* detail = view.item(QStringLiteral("rowDetail"));
        EXPECT_TRUE(detail->isVisible());
        EXPECT_EQ(detail->property("lineCount").toInt(), c.lines) << c.limit;
    }
}

const QString kCard = QStringLiteral(R"(
Item {
    id: root
    required property vesk card
    property bool resting: false
    property string holds: "lines"
    width: 300; height: 120
    Item {
        width: 300; height: 120
        ViewEnvironment.rowIsHovering: root.resting
        CardAnatomy {
            objectName: "card"
            width: 300
            vesk: root.card
            holds: root.holds
            trailing: Text { objectName: "cardTrailing"; text: "3"; color: "white" }
            content: Rectangle { objectName: "lines"; implicitHeight: 30; color: "#3060c0" }
        }
    }
})");

TEST(RowAnatomyViewTest, ARestedCardWithButtonsShowsItsActionBarInsteadOfItsTrailingView) {
    struct Case {
        const char* name;
        bool resting;
        bool hasButtons;
        bool showsBar;
    };
    const Case cases[] = {
        {"rested with buttons", true, true, true},
        {"rested without buttons", true, false, false},
        {"not rested with buttons", false, true, false},
    };
    for (const Case& c : cases) {
        ViewHarness view;
        ASSERT_TRUE(view.load(kCard, {{"card", value(card({.hasAction = c.hasButtons}))}, {"resting", c.resting}}))
            << view.errors().toStdString();
        view.grab();
        EXPECT_EQ(view.item(QStringLiteral("cardTrailing")) == nullptr, c.showsBar) << c.name;
        EXPECT_EQ(view.item(QStringLiteral("layoutStandIn")), nullptr) << c.name;
        // The card's own buttons, drawn with their words in the header.
        const auto buttons = view.items(QStringLiteral("barButton"));
        EXPECT_EQ(buttons.size(), c.showsBar ? 1 : 0) << c.name;
        if (!buttons.isEmpty()) {
            EXPECT_TRUE(buttons.front()->isVisible()) << c.name;
            EXPECT_GT(buttons.front()->width(), 0) << c.name;
            EXPECT_GT(frameIn(view, QStringLiteral("cardActionBar")).left(), 150) << c.name << ": at the trailing end";
        }
    }
}

TEST(RowAnatomyViewTest, ALinesBodyReachesSixPointsPastEachSideASurfaceStaysWithin) {
    for (const QString& holds : {QStringLiteral("lines"), QStringLiteral("surface")}) {
        ViewHarness view;
        ASSERT_TRUE(view.load(kCard, {{"card", value(card({}))}, {"holds", holds}})) << view.errors().toStdString();
        view.grab();
        const QRectF cardFrame = view.geometry(QStringLiteral("card"));
        const QRectF body = view.geometry(QStringLiteral("lines"));
        const double bleed = holds == QStringLiteral("lines") ? 6 : 0;
        EXPECT_EQ(body.left(), cardFrame.left() - bleed) << holds.toStdString();
        EXPECT_EQ(body.right(), cardFrame.right() + bleed) << holds.toStdString();
        // 8 points under the body close the card.
        EXPECT_EQ(cardFrame.bottom(), body.bottom() + 8);
        EXPECT_EQ(view.item(QStringLiteral("cardTitle"))->property("text").toString(), QStringLiteral("Card"));
    }
}

const QString kMore = QStringLiteral(R"(
Item {
    id: root
    required property vesk card
    property int count: 1
    width: 200; height: 40
    CardMore { objectName: "more"; vesk: root.card; count: root.count }
})");

TEST(RowAnatomyViewTest, TheMoreLineReadsTheCountInTheLocalesFormatAndSpeaksItPlain) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Case {
        int count;
        QString shown;
        QString spoken;
    };
    const Case cases[] = {{1, "1 more", "1 more in Card"}, {1200, "1,200 more", "1200 more in Card"}};
    for (const Case& c : cases) {
        ViewHarness view;
        ASSERT_TRUE(view.load(kMore, {{"card", value(card({}))}, {"count", c.count}})) << view.errors().toStdString();
        view.grab();
        EXPECT_EQ(view.item(QStringLiteral("moreText"))->property("text").toString(), c.shown);
        EXPECT_EQ(view.geometry(QStringLiteral("more")).height(), 26);
        EXPECT_EQ(view.item(QStringLiteral("more"))->property("spokenName").toString(), c.spoken);
    }
    QLocale::setDefault(QLocale::c());
}

}  // namespace row_anatomy_view_test
}  // namespace nimbril::testing
