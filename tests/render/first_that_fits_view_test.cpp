#include <gtest/gtest.h>

#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace first_that_fits_view_test {

const QString kForms = QStringLiteral(R"(
Item {
    id: root
    property real room: 200
    width: 240; height: 60
    FirstThatFits {
        objectName: "fits"
        width: root.room
        Rectangle { objectName: "wide"; implicitWidth: 120; implicitHeight: 30; color: "#3060c0" }
        Rectangle { objectName: "middle"; implicitWidth: 70; implicitHeight: 20; color: "#30c060" }
        Rectangle { objectName: "narrow"; implicitWidth: 30; implicitHeight: 10; color: "#c06030" }
    }
})");

TEST(FirstThatFitsViewTest, OnlyTheFirstFormThatFitsIsShownAtTheWidthGiven) {
    struct Case {
        double room;
        const char* shown;
        int chosen;
        double height;
    };
    const Case cases[] = {{200, "wide", 0, 30},
                          {120, "wide", 0, 30},
                          {119, "middle", 1, 20},
                          {50, "narrow", 2, 10},
                          {10, "narrow", 2, 10}};
    for (const Case& c : cases) {
        ViewHarness view;
        ASSERT_TRUE(view.load(kForms, {{"room", c.room}})) << view.errors().toStdString();
        view.grab();
        QQuickItem* fits = view.item(QStringLiteral("fits"));
        EXPECT_EQ(fits->property("chosen").toInt(), c.chosen) << c.room;
        EXPECT_EQ(fits->height(), c.height) << c.room;
        EXPECT_EQ(fits->implicitWidth(), 120);
        for (const char* name : {"wide", "middle", "narrow"}) {
            QQuickItem* form = view.item(QString::fromLatin1(name));
            EXPECT_EQ(form->isVisible(), std::string(name) == c.shown) << c.room << " " << name;
        }
        // The shown form is drawn; the others are not.
        const QColor drawn = view.colorAt(view.geometry(QStringLiteral("fits")).topLeft() + QPointF(4, 4));
        const QColor expected = std::string(c.shown) == "wide"     ? QColor("#3060c0")
                                : std::string(c.shown) == "middle" ? QColor("#30c060")
                                                                   : QColor("#c06030");
        EXPECT_TRUE(colorNear(drawn, expected, 2)) << c.room;
    }
}

TEST(FirstThatFitsViewTest, ANarrowerRoomChoosesAgain) {
    ViewHarness view;
    ASSERT_TRUE(view.load(kForms, {{"room", 200}})) << view.errors().toStdString();
    view.grab();
    view.root()->setProperty("room", 60);
    view.grab();
    EXPECT_EQ(view.item(QStringLiteral("fits"))->property("chosen").toInt(), 2);
    view.root()->setProperty("room", 100);
    view.grab();
    EXPECT_EQ(view.item(QStringLiteral("fits"))->property("chosen").toInt(), 1);
}

}  // namespace first_that_fits_view_test
}  // namespace nimbril::testing
