// The small forms of a checklist: the glance, the panel row with its held tick, and which
// view each form's dispatch draws.
#include "tests/render/layouts/checklist/checklist_view_fixture.h"

namespace nimbril::testing {
namespace checklist_glance_view_test {

const QString kForm = QStringLiteral(R"(
    property int form: CardForms.Glance
    property int chipStyle: -1
    LayoutDispatch { objectName: "dispatch"; vesk: host.card; form: host.form; style: host.chipStyle; width: 300 }
)");

class ChecklistGlanceViewTest : public ChecklistViewTest {};

TEST_F(ChecklistGlanceViewTest, EachFormOfAChecklistDrawsItsOwnView) {
    const std::pair<int, QString> forms[] = {
        {0, "checklistCard"}, {1, "checklistExpanded"}, {2, "checklistCompactTrailing"}};
    for (const auto& [form, name] : forms) {
        ViewHarness view;
        ASSERT_TRUE(load(view, kForm, card(checklistOf({openItem("a")})))) << view.errors().toStdString();
        view.root()->setProperty("form", form);
        view.grab();
        EXPECT_NE(view.item(name), nullptr) << name.toStdString();
        EXPECT_EQ(view.item(QStringLiteral("layoutStandIn")), nullptr) << name.toStdString();
    }
}

TEST_F(ChecklistGlanceViewTest, TheGlanceShowsTheNextTitleTheCountOrTheCheckmark) {
    ChecklistContent long22 = checklistOf({{"a", "Twenty-two characters.", std::nullopt, std::nullopt}});
    ChecklistContent long23 = checklistOf({{"a", "Twenty-three characters", std::nullopt, std::nullopt}});
    struct Case {
        const char* name;
        ChecklistContent content;
        int style;  // a ChipStyle value, -1 for none
        const char* shown;
        QString text;
    };
    const Case cases[] = {
        {"empty shows 0", checklistOf({}), 1, "glanceCount", "0"},
        {"empty without a chip shows 0", checklistOf({}), -1, "glanceCount", "0"},
        {"label and value counts", checklistOf({openItem("a"), openItem("b")}), 3, "glanceCount", "2"},
        {"all done", checklistOf({doneItem("a")}), 3, "glanceAllDone", ""},
        {"22 characters whole", long22, -1, "glanceTitle", "Twenty-two characters."},
        {"23 characters cut", long23, 0, "glanceTitle", "Twenty-three characte\u2026"},
    };
    for (const Case& c : cases) {
        ViewHarness view;
        ASSERT_TRUE(load(view, kForm, card(c.content))) << view.errors().toStdString();
        view.root()->setProperty("chipStyle", c.style);
        view.grab();
        QQuickItem* shown = view.item(QString::fromLatin1(c.shown));
        ASSERT_NE(shown, nullptr) << c.name;
        EXPECT_TRUE(shown->isVisible()) << c.name;
        if (!c.text.isEmpty()) {
            EXPECT_EQ(shown->property("text").toString(), c.text) << c.name;
        }
    }
}

TEST_F(ChecklistGlanceViewTest, TheTileSaysDoneOrHowManyAreLeft) {
    const QString tile = QStringLiteral("ChecklistTileValue { objectName: \"tile\"; vesk: host.card }");
    struct Case {
        ChecklistContent content;
        QString words;
    };
    const Case cases[] = {
        {checklistOf({}), "0 left"},
        {checklistOf({doneItem("a"), openItem("b"), openItem("c")}), "2 left"},
        {checklistOf({doneItem("a")}), "Done"},
    };
    for (const Case& c : cases) {
        ViewHarness view;
        ASSERT_TRUE(load(view, tile, card(c.content))) << view.errors().toStdString();
        view.grab();
        QStringList shown;
        for (QQuickItem* text : view.item(QStringLiteral("tile"))->childItems())
            if (text->isVisible()) shown.append(text->property("text").toString());
        EXPECT_EQ(shown.join(' '), c.words);
    }
}

TEST_F(ChecklistGlanceViewTest, AnUntickInFlightShowsTheItemOpenAndCounted) {
    ViewHarness view;
    ASSERT_TRUE(load(view, kForm, card(checklistOf({doneItem("a"), doneItem("b")}), {"uncheck@b"})))
        << view.errors().toStdString();
    view.root()->setProperty("chipStyle", 3);
    view.grab();
    EXPECT_EQ(view.item(QStringLiteral("glanceCount"))->property("text").toString(), "1");
}

TEST_F(ChecklistGlanceViewTest, TwoQuickTapsOnTheRowsBoxSendOneCheck) {
    ViewHarness view;
    ASSERT_TRUE(load(view, kForm, card(checklistOf({openItem("a"), openItem("b")})))) << view.errors().toStdString();
    view.root()->setProperty("form", 1);
    view.grab();
    QQuickItem* box = view.item(QStringLiteral("rowTickBox"));
    ASSERT_NE(box, nullptr);
    view.click(centre(box));
    scheduler.advance(0.3);
    view.click(centre(box));
    EXPECT_EQ(performed, (std::vector<std::string>{"check@a"}));
    EXPECT_EQ(view.item(QStringLiteral("rowNextTitle"))->property("text").toString(), "Item a");
    EXPECT_TRUE(view.item(QStringLiteral("rowNextTitle"))->property("struck").toBool());
    scheduler.advance(0.4);
    answer(view, card(checklistOf({doneItem("a"), openItem("b")})));
    view.grab();
    EXPECT_EQ(view.item(QStringLiteral("rowNextTitle"))->property("text").toString(), "Item b");
    view.click(centre(view.item(QStringLiteral("rowTickBox"))));
    EXPECT_EQ(performed, (std::vector<std::string>{"check@a", "check@b"}));
}

TEST_F(ChecklistGlanceViewTest, TheRowOfAnEmptyListSaysNothingIsOnIt) {
    ViewHarness view;
    ASSERT_TRUE(load(view, kForm, card(checklistOf({})))) << view.errors().toStdString();
    view.root()->setProperty("form", 1);
    view.grab();
    QQuickItem* rest = view.item(QStringLiteral("rowRestLine"));
    ASSERT_NE(rest, nullptr);
    EXPECT_TRUE(rest->isVisible());
    EXPECT_EQ(rest->property("text").toString(), "Nothing on it yet");
    EXPECT_FALSE(view.item(QStringLiteral("checklistCount"))->isVisible()) << "no count for an empty list";
}

}  // namespace checklist_glance_view_test
}  // namespace nimbril::testing
