#include <gtest/gtest.h>

#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace check_box_view_test {

const QString kBox = QStringLiteral(R"(
Item {
    id: root
    property bool ticked: false
    property string itemLabel: "Milk"
    property int presses: 0
    width: 60; height: 60
    CheckBox {
        objectName: "box"
        size: 14
        isOn: root.ticked
        label: root.itemLabel
        onPressed: root.presses += 1
    }
})");

TEST(CheckBoxViewTest, ASize14BoxTakesA24PointSquareWithA7PointCheck) {
    ViewHarness view;
    ASSERT_TRUE(view.load(kBox)) << view.errors().toStdString();
    view.grab();
    EXPECT_EQ(view.geometry(QStringLiteral("checkHit")).size(), QSizeF(24, 24));
    EXPECT_EQ(view.geometry(QStringLiteral("checkRing")).size(), QSizeF(14, 14));
    EXPECT_EQ(view.item(QStringLiteral("checkMark"))->width(), 7);
}

TEST(CheckBoxViewTest, PressingTheMarginReportsOnceAndChangesNothing) {
    ViewHarness view;
    ASSERT_TRUE(view.load(kBox)) << view.errors().toStdString();
    const QRectF hit = view.geometry(QStringLiteral("checkHit"));
    view.click(hit.topLeft() + QPointF(1, 1));
    EXPECT_EQ(view.root()->property("presses").toInt(), 1);
    EXPECT_FALSE(view.item(QStringLiteral("box"))->property("isOn").toBool());
}

TEST(CheckBoxViewTest, ItIsSpokenAsWhatPressingWouldDo) {
    struct Case {
        bool ticked;
        QString label;
        QString name;
        QString value;
    };
    const Case cases[] = {
        {false, "Milk", "Tick off Milk", "Not ticked"},
        {true, "Milk", "Untick Milk", "Ticked"},
        {false, "", "Tick off ", "Not ticked"},
        {true, "", "Untick ", "Ticked"},
    };
    for (const Case& c : cases) {
        ViewHarness view;
        ASSERT_TRUE(view.load(kBox, {{"ticked", c.ticked}, {"itemLabel", c.label}})) << view.errors().toStdString();
        QQuickItem* box = view.item(QStringLiteral("box"));
        EXPECT_EQ(box->property("spokenName").toString(), c.name) << c.label.toStdString();
        EXPECT_EQ(box->property("spokenValue").toString(), c.value) << c.label.toStdString();
    }
}

}  // namespace check_box_view_test
}  // namespace nimbril::testing
