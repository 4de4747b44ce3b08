// The tool tray and the all-tools grid as drawn, over the real table of tools and a layout kept in
// memory: the tray's words and their fills, the grid's sections and cells, keeping a tool from a
// cell, and what Return and a query without matches do.
#include <QAccessible>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/design/motion_qml.h"
#include "app/design/notch_palette.h"
#include "app/design/qt_colors.h"
#include "app/layout/layout_store.h"
#include "app/notch/notch_data.h"
#include "app/notch/notch_view_model.h"
#include "app/notch/open_panel/open_panel_presenter.h"
#include "app/notch/view_interactions.h"
#include "app/platform/menus/recording_pop_up_menu.h"
#include "app/tools/builtin_tools.h"
#include "app/tools/tool_registry.h"
#include "tests/store/store_test_support.h"
#include "tests/support/notch_data_wiring.h"
#include "tests/support/open_panel_wiring.h"
#include "tests/support/view_harness.h"

namespace nimbril {
namespace tool_tray_view_test {

QString host(bool staticRender) {
    return QStringLiteral(R"(
Item {
    id: host
    required property QtObject presenter
    required property QtObject model
    required property QtObject interactions
    width: 560
    height: 620
    ViewEnvironment.isStaticRender: %1
    ViewEnvironment.interactions: host.interactions
    ViewEnvironment.notchModel: host.model
    NotchExpandedContent {
        objectName: "content"
        anchors.fill: parent
        presenter: host.presenter
        model: host.model
        notchWidth: 185
    }
})")
        .arg(staticRender ? "true" : "false");
}

NotchGeometry screen() {
    NotchGeometry geometry;
    geometry.screenFrame = {0, 0, 1512, 982};
    geometry.notchSize = {185, 24};
    return geometry;
}

QColor onBlack(Rgba color) { return testing::over(toQColor(color), Qt::black); }

class ToolTrayViewTest : public testing::StoreTest {
protected:
    void SetUp() override {
        store.setPeekEnabled(false);
        model.setContent(&data);
        VeskInteractions record;
        record.setNeedsKeyboard = [this](bool needed) { keyboardAsks.push_back(needed); };
        interactions.setInteractions(record);
    }

    void keep(std::vector<std::string> tools) {
        NotchLayout layout;
        layout.tools = std::move(tools);
        layouts.setLayout(layout);
    }
    bool load(testing::ViewHarness& view, bool staticRender = true) {
        const bool loaded =
            view.load(host(staticRender), {{"model", QVariant::fromValue<QObject*>(&model)},
                                           {"presenter", QVariant::fromValue<QObject*>(&presenter)},
                                           {"interactions", QVariant::fromValue<QObject*>(&interactions)}});
        view.grab();
        return loaded;
    }
    static QRectF box(QQuickItem* item) {
        return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
    }
    static QStringList texts(testing::ViewHarness& view, const QString& name) {
        QStringList found;
        for (QQuickItem* item : view.items(name))
            if (item->isVisible()) found << item->property("text").toString();
        return found;
    }
    // The cell of the tool titled `title`.
    static QQuickItem* cell(testing::ViewHarness& view, const QString& title) {
        for (QQuickItem* item : view.items(QStringLiteral("allToolsCell")))
            if (item->property("tool").toMap().value("title").toString() == title) return item;
        return nullptr;
    }
    static QQuickItem* child(QQuickItem* item, const QString& name) {
        if (!item) return nullptr;
        for (QQuickItem* c : item->childItems()) {
            if (c->objectName() == name) return c;
            if (QQuickItem* deeper = child(c, name)) return deeper;
        }
        return nullptr;
    }

    LayoutStore layouts{std::nullopt, [] { return NotchLayout{}; }};
    ToolRegistry tools{BuiltinTools::descriptors()};
    NotchDataWiring dataWiring;
    NotchData data{dataWiring.over(store, layouts, tools)};
    NotchViewModel model{screen(), scheduler};
    RecordingPopUpMenu menu;
    ViewInteractions interactions{{}, &model, menu};
    OpenPanelPresenter presenter{openPanelPorts(data, dataWiring, model, scheduler, interactions)};
    std::vector<bool> keyboardAsks;
};

TEST_F(ToolTrayViewTest, TheTraysWordsSitInARowWithAllToolsAtTheFarRight) {
    keep({"tool.json", "tool.qr"});
    testing::ViewHarness view;
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    const QList<QQuickItem*> words = view.items(QStringLiteral("trayTool"));
    ASSERT_EQ(words.size(), 2);
    QQuickItem* all = view.item(QStringLiteral("allTools"));
    ASSERT_NE(all, nullptr);
    EXPECT_TRUE(all->isVisible()) << "the tray does not hold every tool";

    const QRectF first = box(words[0]), second = box(words[1]), last = box(all);
    EXPECT_EQ(first.height(), 26);
    EXPECT_EQ(second.left() - first.right(), 2) << "2 points apart";
    const QQuickItem* title = child(words[0], QStringLiteral("trayWordTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), "JSON");
    EXPECT_DOUBLE_EQ(first.width(), title->implicitWidth() + 16) << "8 points either side of the title";
    EXPECT_DOUBLE_EQ(box(const_cast<QQuickItem*>(title)).left() - first.left(), 8);
    QQuickItem* row = view.item(QStringLiteral("toolTray"));
    ASSERT_NE(row, nullptr);
    EXPECT_DOUBLE_EQ(last.right(), box(row).right()) << "All Tools closes the row at its far right";
    EXPECT_EQ(first.center().y(), last.center().y());

    // Resting words draw on nothing; the selected one on the strong fill, in the primary colour.
    const QPointF edge(first.left() + 2, first.center().y());
    EXPECT_TRUE(testing::colorNear(view.colorAt(edge), Qt::black));
    model.setSelectedToolID(QStringLiteral("tool.json"));
    view.grab();
    EXPECT_TRUE(testing::colorNear(view.colorAt(edge), onBlack(NotchPalette::fillStrong), 3));
    EXPECT_TRUE(testing::colorNear(title->property("color").value<QColor>(), toQColor(NotchPalette::primary), 1));
    EXPECT_TRUE(testing::colorNear(child(all, QStringLiteral("trayWordTitle"))->property("color").value<QColor>(),
                                   toQColor(NotchPalette::tertiary), 1));
    EXPECT_TRUE(testing::colorNear(child(words[1], QStringLiteral("trayWordTitle"))->property("color").value<QColor>(),
                                   toQColor(NotchPalette::secondary), 1));

    // Hovering a selected word changes nothing; hovering another lights it on the plain fill.
    view.hover(first.center());
    view.grab();
    EXPECT_TRUE(testing::colorNear(view.colorAt(edge), onBlack(NotchPalette::fillStrong), 3));
    view.hover(second.center());
    testing::ViewHarness::wait(300);
    view.grab();
    EXPECT_TRUE(
        testing::colorNear(view.colorAt({second.left() + 2, second.center().y()}), onBlack(NotchPalette::fill), 3));
    EXPECT_TRUE(testing::colorNear(child(words[1], QStringLiteral("trayWordTitle"))->property("color").value<QColor>(),
                                   toQColor(NotchPalette::primary), 1));
}

TEST_F(ToolTrayViewTest, APressOpensTheWordsIdWithoutInput) {
    struct Case {
        const char* name;
        const char* objectName;
        const char* opens;
    };
    const Case cases[] = {{"a tool", "trayTool", "tool.json"}, {"all tools", "allTools", "nimbril.all-tools"}};
    for (const Case& c : cases) {
        keep({"tool.json"});
        model.closeTool();
        model.setToolInput(ToolInput::text("left over"));
        testing::ViewHarness view;
        ASSERT_TRUE(load(view)) << view.errors().toStdString();
        view.click(box(view.items(QString::fromLatin1(c.objectName)).value(0)).center());
        EXPECT_EQ(model.openToolID().toStdString(), c.opens) << c.name;
        EXPECT_EQ(model.panel().toolInput, ToolInput::none()) << c.name;
    }
}

// The accessibility element whose object is `object`, found from the window down as assistive
// technology walks the tree; null when the walk does not reach it.
QAccessibleInterface* reached(QAccessibleInterface* from, QObject* object, int depth = 0) {
    if (!from || depth > 40) return nullptr;
    if (from->object() == object) return from;
    for (int i = 0; i < from->childCount(); ++i)
        if (QAccessibleInterface* found = reached(from->child(i), object, depth + 1)) return found;
    return nullptr;
}

TEST_F(ToolTrayViewTest, AssistiveTechnologyHearsTitlesTheSelectionAndWhatTheKeepButtonDoes) {
    keep({"tool.json"});
    model.setSelectedToolID(QStringLiteral("tool.json"));
    testing::ViewHarness view;
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&view.window());
    QAccessibleInterface* json = reached(window, view.items(QStringLiteral("trayTool")).value(0));
    ASSERT_TRUE(json);
    EXPECT_EQ(json->text(QAccessible::Name), "JSON");
    EXPECT_TRUE(json->state().selected);
    QAccessibleInterface* all = reached(window, view.item(QStringLiteral("allTools")));
    ASSERT_TRUE(all);
    EXPECT_EQ(all->text(QAccessible::Name), "All Tools");
    EXPECT_FALSE(all->state().selected);

    model.openTool("nimbril.all-tools", ToolInput::none());
    view.grab();
    QQuickItem* hash = cell(view, QStringLiteral("Hash"));
    QAccessibleInterface* spokenCell = reached(window, hash);
    ASSERT_TRUE(spokenCell);
    EXPECT_EQ(spokenCell->text(QAccessible::Name), "Hash");
    EXPECT_EQ(spokenCell->text(QAccessible::Description), "MD5, SHA-1, SHA-256 and SHA-512 of text or a file");
    view.hover(box(hash).center());
    view.grab();
    QAccessibleInterface* keepButton = reached(window, child(hash, QStringLiteral("keepButton")));
    ASSERT_TRUE(keepButton);
    EXPECT_EQ(keepButton->text(QAccessible::Name), "Add Hash to your tools");
    QAccessibleInterface* kept =
        reached(window, child(cell(view, QStringLiteral("JSON")), QStringLiteral("keepButton")));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->text(QAccessible::Name), "Remove JSON from your tools");
}

TEST_F(ToolTrayViewTest, KeptToolsThatDoNotFitAreLeftToAllTools) {
    // At 7 points a byte "All Tools" takes 81; "Timestamp" (9 bytes) 81, "Contrast" 74 and so on:
    // nine short titles pass 436 after a few.
    keep({"tool.json", "tool.timestamp", "tool.contrast", "tool.password", "tool.units", "tool.uuid"});
    testing::ViewHarness view;
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    // 81 + JSON 46 + Timestamp 81 + Contrast 74 + Password 74 = 356; Units (53) makes 409; UUID
    // (46) makes 455.
    EXPECT_EQ(texts(view, QStringLiteral("trayWordTitle")),
              (QStringList{"JSON", "Timestamp", "Contrast", "Password", "Units", "All Tools"}));
}

TEST_F(ToolTrayViewTest, TheTrayFollowsExtensionToolsAsTheyComeAndGo) {
    keep({"dev.x/echo", "tool.json"});
    testing::ViewHarness view;
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    EXPECT_EQ(texts(view, QStringLiteral("trayWordTitle")), (QStringList{"JSON", "All Tools"}))
        << "an id of no tool is left out";
    tools.setExtensionTools(std::vector<ToolDescriptor>{{"dev.x/echo", "Echo", "text.bubble", "Says it back"}});
    view.grab();
    EXPECT_EQ(texts(view, QStringLiteral("trayWordTitle")), (QStringList{"Echo", "JSON", "All Tools"}));
    tools.setExtensionTools(std::vector<ToolDescriptor>{});
    view.grab();
    EXPECT_EQ(texts(view, QStringLiteral("trayWordTitle")), (QStringList{"JSON", "All Tools"}));
}

TEST_F(ToolTrayViewTest, UnderReduceMotionOpeningAToolMovesByTheReducedCurve) {
    const QString reduced = host(false).replace(QStringLiteral("ViewEnvironment.isStaticRender: false"),
                                                QStringLiteral("ViewEnvironment.reduceMotion: true"));
    for (bool reduce : {false, true}) {
        testing::ViewHarness view;
        ASSERT_TRUE(
            view.load(reduce ? reduced : host(false), {{"model", QVariant::fromValue<QObject*>(&model)},
                                                       {"presenter", QVariant::fromValue<QObject*>(&presenter)},
                                                       {"interactions", QVariant::fromValue<QObject*>(&interactions)}}))
            << view.errors().toStdString();
        const auto curve = view.item(QStringLiteral("content"))->property("rowCurve").value<MotionCurve>();
        EXPECT_EQ(curve, reduce ? MotionQml::scheme(true, false)->reduced() : MotionQml::scheme(false, false)->row())
            << reduce;
    }
}

TEST_F(ToolTrayViewTest, WithoutKeptToolsThereIsNoTray) {
    keep({});
    testing::ViewHarness view;
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    EXPECT_EQ(view.item(QStringLiteral("allTools")), nullptr);
}

TEST_F(ToolTrayViewTest, TheGridListsTheSectionsOfTheRealToolsInCellsOf58Points) {
    model.openTool("nimbril.all-tools", ToolInput::none());
    testing::ViewHarness view;
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    EXPECT_EQ(view.item(QStringLiteral("pageStandIn")), nullptr) << "the page is drawn, not stood in for";
    EXPECT_EQ(texts(view, QStringLiteral("allToolsSectionTitle")),
              (QStringList{"Files", "Developer", "Design", "Everyday"}));
    EXPECT_EQ(texts(view, QStringLiteral("allToolsQueryText")), QStringList{"Find a tool"});
    EXPECT_TRUE(testing::colorNear(view.item(QStringLiteral("allToolsQueryText"))->property("color").value<QColor>(),
                                   toQColor(NotchPalette::tertiary), 1));
    EXPECT_EQ(view.items(QStringLiteral("allToolsCell")).size(), int(BuiltinTools::descriptors().size()));

    QQuickItem* json = cell(view, QStringLiteral("JSON"));
    ASSERT_NE(json, nullptr);
    EXPECT_EQ(json->width(), 58);
    const QRectF tile = box(child(json, QStringLiteral("toolCellTile")));
    EXPECT_EQ(tile.size(), QSizeF(34, 26));
    EXPECT_EQ(tile.top() - box(json).top(), 6);
    QQuickItem* scroll = view.item(QStringLiteral("allToolsScroll"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->property("maxHeight").toDouble(), 372);
    EXPECT_EQ(box(scroll).top() - box(view.item(QStringLiteral("allToolsSearch"))).bottom(), 8);
    // Four cells of 58 and 4 apart fill a row of the 500-point page with room for more; the
    // second cell of a section sits 62 to the right of the first.
    QQuickItem* jwt = cell(view, QStringLiteral("JWT"));
    ASSERT_NE(jwt, nullptr);
    EXPECT_EQ(box(jwt).left() - box(json).left(), 62);
    EXPECT_EQ(texts(view, QStringLiteral("allToolsHint")),
              QStringList{"Hover a tool and press + to keep it in your tray."});
}

TEST_F(ToolTrayViewTest, HoveringACellShowsItsKeepButtonAndAPressKeepsOrRemovesTheTool) {
    keep({"tool.uuid", "tool.hash", "tool.uuid"});
    model.openTool("nimbril.all-tools", ToolInput::none());
    testing::ViewHarness view;
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    QQuickItem* json = cell(view, QStringLiteral("JSON"));
    QQuickItem* button = child(json, QStringLiteral("keepButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isVisible()) << "hidden until hovered";
    EXPECT_TRUE(child(cell(view, QStringLiteral("UUID")), QStringLiteral("keepButton"))->isVisible())
        << "a kept tool shows its mark";

    view.hover(box(json).center());
    view.grab();
    ASSERT_TRUE(button->isVisible());
    EXPECT_EQ(box(button).right(), box(json).right() - 7);
    EXPECT_EQ(box(button).top(), box(json).top());
    EXPECT_EQ(button->property("help").toString(), "Add to your tools");
    view.click(box(button).center());
    EXPECT_EQ(layouts.layout().tools, (std::vector<std::string>{"tool.uuid", "tool.hash", "tool.uuid", "tool.json"}))
        << "appended at the end";
    view.grab();
    EXPECT_EQ(child(json, QStringLiteral("keepMark"))->property("symbol").toString(), "checkmark");
    EXPECT_EQ(button->property("help").toString(), "Remove from your tools");
    EXPECT_TRUE(testing::colorNear(child(json, QStringLiteral("keepDisc"))->property("color").value<QColor>(),
                                   toQColor(NotchPalette::secondary), 1));
    EXPECT_EQ(model.openToolID(), "nimbril.all-tools") << "keeping opens nothing";

    // Removing takes out every copy.
    QQuickItem* uuid = child(cell(view, QStringLiteral("UUID")), QStringLiteral("keepButton"));
    view.click(box(uuid).center());
    EXPECT_EQ(layouts.layout().tools, (std::vector<std::string>{"tool.hash", "tool.json"}));
}

// A cell's tooltip is light text on a dark plate kept inside the page, the leftmost cell's too; the
// + button's says what it does.
TEST_F(ToolTrayViewTest, TooltipsAreLightOnDarkAndStayInsideThePage) {
    model.openTool("nimbril.all-tools", ToolInput::none());
    testing::ViewHarness view;
    ASSERT_TRUE(load(view, false)) << view.errors().toStdString();
    QQuickItem* page = view.item(QStringLiteral("allToolsPage"));
    ASSERT_NE(page, nullptr);
    QQuickItem* leftmost = view.items(QStringLiteral("allToolsCell")).value(0);
    ASSERT_NE(leftmost, nullptr);
    const QString summary = leftmost->property("tool").toMap().value("summary").toString();
    ASSERT_FALSE(summary.isEmpty());
    // Tips are drawn in the window's overlay, outside the page.
    const auto shownTip = [&]() -> QQuickItem* {
        QQuickItem* found = nullptr;
        const std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
            if (!item->isVisible()) return;
            if (item->objectName() == QStringLiteral("notchTipText") && item->opacity() > 0.9) found = item;
            for (QQuickItem* c : item->childItems()) visit(c);
        };
        visit(view.window().contentItem());
        return found;
    };
    struct Case {
        const char* name;
        QQuickItem* over;
        QString text;
    };
    const Case cases[] = {{"the leftmost cell", leftmost, summary},
                          {"its + button", child(leftmost, QStringLiteral("keepButton")), "Add to your tools"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.over, nullptr);
        view.hover(box(leftmost).center());
        testing::ViewHarness::wait(50);
        view.hover(box(c.over).center());
        testing::ViewHarness::wait(1100);
        view.grab();
        QQuickItem* text = shownTip();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->property("text").toString(), c.text);
        QQuickItem* plate =
            text->parentItem() ? child(text->parentItem(), QStringLiteral("notchTipPlate")) : nullptr;
        if (!plate) {
            for (QQuickItem* sibling : text->parentItem()->childItems())
                if (sibling->objectName() == QStringLiteral("notchTipPlate")) plate = sibling;
        }
        ASSERT_NE(plate, nullptr);
        const QColor ground = view.colorAt(box(plate).topLeft() + QPointF(3, 3));
        EXPECT_LT(ground.lightnessF(), 0.25) << "a dark plate";
        EXPECT_GT(text->property("color").value<QColor>().lightnessF(), 0.85) << "light text";
        EXPECT_GE(box(plate).left(), box(page).left() - 0.5) << "not cut at the left";
        EXPECT_LE(box(plate).right(), box(page).right() + 0.5);
        EXPECT_LE(box(plate).width(), 240.5);
        view.hover(QPointF(2, 2));
        testing::ViewHarness::wait(100);
    }
}

TEST_F(ToolTrayViewTest, TwoQuickPressesLeaveTheToolWhereItWas) {
    keep({"tool.hash"});
    model.openTool("nimbril.all-tools", ToolInput::none());
    testing::ViewHarness view;
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    QQuickItem* hash = cell(view, QStringLiteral("Hash"));
    view.hover(box(hash).center());
    const QPointF at = box(child(hash, QStringLiteral("keepButton"))).center();
    view.click(at);
    EXPECT_TRUE(layouts.layout().tools.empty()) << "the first press takes it out";
    view.click(at);
    EXPECT_EQ(layouts.layout().tools, std::vector<std::string>{"tool.hash"}) << "the second puts it back";
}

TEST_F(ToolTrayViewTest, OnlyALivePageAsksForTheKeyboard) {
    for (bool staticRender : {true, false}) {
        keyboardAsks.clear();
        model.closeTool();
        model.openTool("nimbril.all-tools", ToolInput::none());
        testing::ViewHarness view;
        ASSERT_TRUE(load(view, staticRender)) << view.errors().toStdString();
        EXPECT_EQ(keyboardAsks, staticRender ? std::vector<bool>{} : std::vector<bool>{true}) << staticRender;
        EXPECT_EQ(view.item(QStringLiteral("allToolsField"))->isVisible(), !staticRender);
    }
}

TEST_F(ToolTrayViewTest, AQueryListsItsMatchesAndNoMatchSaysSo) {
    model.openTool("nimbril.all-tools", ToolInput::none());
    model.setAllToolsQuery(QStringLiteral("  zzz "));
    testing::ViewHarness view;
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    EXPECT_EQ(texts(view, QStringLiteral("allToolsNoMatch")), QStringList{"No tool called “  zzz ”"});
    EXPECT_FALSE(view.item(QStringLiteral("allToolsScroll"))->isVisible());
    EXPECT_EQ(texts(view, QStringLiteral("allToolsQueryText")), QStringList{"  zzz "});

    model.setAllToolsQuery(QStringLiteral("IMG"));
    view.grab();
    EXPECT_EQ(texts(view, QStringLiteral("allToolsSectionTitle")), QStringList{"Matches"});
    EXPECT_EQ(texts(view, QStringLiteral("toolCellTitle")).value(0), "Image");
    EXPECT_TRUE(texts(view, QStringLiteral("allToolsNoMatch")).isEmpty());
}

TEST_F(ToolTrayViewTest, TheLiveFieldTakesFocusAndReturnOpensTheFirstListedTool) {
    struct Case {
        const char* name;
        const char* query;
        const char* opens;
    };
    const Case cases[] = {
        {"empty: the first tool of the first section", "", "tool.image"},
        {"a query: its first match", "hash", "tool.hash"},
        {"nothing listed: nothing opens", "zzz", "nimbril.all-tools"},
    };
    for (const Case& c : cases) {
        model.closeTool();
        model.openTool("nimbril.all-tools", ToolInput::none());
        testing::ViewHarness view;
        ASSERT_TRUE(load(view, false)) << view.errors().toStdString();
        QQuickItem* field = view.item(QStringLiteral("allToolsField"));
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([field] { return field->hasActiveFocus(); }, 2000)) << c.name;
        for (const char* letter = c.query; *letter; ++letter) QTest::keyClick(&view.window(), *letter);
        EXPECT_EQ(model.allToolsQuery().toStdString(), c.query) << c.name;
        view.key(Qt::Key_Return);
        EXPECT_EQ(model.openToolID().toStdString(), c.opens) << c.name;
    }
}

}  // namespace tool_tray_view_test
}  // namespace nimbril
