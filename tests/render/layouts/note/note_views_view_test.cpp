#include <gtest/gtest.h>

#include "app/render/components/vesk_value.h"
#include "tests/render/layouts/dispatch_host.h"
#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace note_views_view_test {

QVariant noteCard(const std::string& text, bool editable) {
    auto vesk = std::make_shared<Vesk>();
    vesk->payload.id = "webhook/note";
    vesk->payload.title = "Groceries";
    vesk->payload.icon = "note.text";
    NoteContent note;
    note.text = text;
    if (editable) note.editable = true;
    vesk->payload.content = note;
    return QVariant::fromValue(VeskValue(std::move(vesk)));
}

TEST(NoteViewsViewTest, EveryFormDrawsTheNote) {
    struct Case {
        const char* name;
        int form;
        int style;
        bool editable;
        const char* item;
        const char* property;
        QString shows;
    };
    const QString ten = QStringLiteral("# Milk\neggs\nbread\nbutter\njam\ntea\ncoffee\nrice\nbeans\nsalt");
    const Case cases[] = {
        {"the glance", 2, 0, false, "noteGlance", "text", "Milk"},
        {"the read-only card shows six lines", 0, 0, false, "noteCardText", "text",
         "# Milk\neggs\nbread\nbutter\njam\ntea"},
        {"the read-only hero shows everything", 1, 1, false, "noteHeroText", "text", ten},
        {"the editable card hosts the page", 0, 0, true, "noteEditor", "text", ten},
        {"the editable hero hosts the page", 1, 1, true, "noteEditor", "text", ten},
    };
    for (const Case& c : cases) {
        ViewHarness view;
        ASSERT_TRUE(view.load(
            kDispatchHost, {{"card", noteCard(ten.toStdString(), c.editable)}, {"form", c.form}, {"style", c.style}}))
            << view.errors().toStdString();
        view.grab();
        QQuickItem* item = view.item(QString::fromLatin1(c.item));
        ASSERT_NE(item, nullptr) << c.name;
        EXPECT_EQ(item->property(c.property).toString(), c.shows) << c.name;
        EXPECT_EQ(view.item(QStringLiteral("layoutStandIn")), nullptr) << c.name;
    }
}

TEST(NoteViewsViewTest, ThePageIsSixRowsOnTheCardAndSixteenOnTheDetailPage) {
    QString thirty;
    for (int i = 0; i < 30; ++i) thirty += QStringLiteral("line %1\n").arg(i);
    double heights[2] = {};
    for (int style = 0; style < 2; ++style) {
        ViewHarness view;
        ASSERT_TRUE(
            view.load(kDispatchHost,
                      {{"card", noteCard(thirty.toStdString(), true)}, {"form", style == 0 ? 0 : 1}, {"style", style}}))
            << view.errors().toStdString();
        view.grab();
        QQuickItem* page = view.item(QStringLiteral("notePage"));
        ASSERT_NE(page, nullptr);
        heights[style] = page->property("textHeight").toDouble();
    }
    // Rows of L + 3 plus 4 for the insets: 6 and 16 of them.
    const double row = (heights[1] - heights[0]) / 10;
    EXPECT_NEAR(heights[0], 6 * row + 4, 0.01);
    EXPECT_GT(row, 13);
}

}  // namespace note_views_view_test
}  // namespace nimbril::testing
