// The layout editor in the running application, on its own Linux platform and an X server of the
// test's own: typing with nothing selected fills the dock's search, Return adds the first match
// and the panel preview shows it, the pointer (xdotool) changes its size, colour and peeks in the
// inspector, the tray dims what the notch's tray has no room for, and Done stores it all in
// layout.json, which the notch then shows.

#include "app/layout/layout_store.h"
#include "app/notch/editor_content.h"
#include "app/notch/layout_editor_model.h"
#include "app/notch/notch_coordinator.h"
#include "app/notch/notch_data.h"
#include "app/notch/notch_panel.h"
#include "app/notch/notch_view_model.h"
#include "app/notch/notch_window_controller.h"
#include "app/notch/open_panel/tool_tray.h"
#include "app/notch/qt_notch_sites.h"
#include "app/tools/builtin_tools.h"
#include "tests/store/store_test_support.h"
#include "tests/app/running_app_fixture.h"
#include "tests/support/qt_event_loop.h"

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <functional>

namespace nimbril::testing {
namespace layout_editor_xvfb_test {

class LayoutEditorOnLinuxTest : public RunningAppTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(useOwnFolders());
        ASSERT_NO_FATAL_FAILURE(connectClient());
        ASSERT_NO_FATAL_FAILURE(startRoot());
        ASSERT_NO_FATAL_FAILURE(waitForPanel());
    }

    LayoutEditorModel* editor() { return qobject_cast<LayoutEditorModel*>(site().viewModel().editor()); }
    EditorContent* content() { return editor() ? qobject_cast<EditorContent*>(editor()->content()) : nullptr; }

    // The first shown item of the notch's view with this objectName.
    QQuickItem* shown(const QString& name) {
        const std::vector<QQuickItem*> all = RunningAppTest::shown(name);
        return all.empty() ? nullptr : all.front();
    }
    // Clicks the middle of the item once it rests.
    bool click(const QString& name) {
        QQuickItem* item = nullptr;
        if (!eventually([&] { return (item = shown(name)) != nullptr && item->width() > 0; })) return false;
        return pointAt(item, true);
    }
    // Opens the panel, then the editor with its keys, as a person does.
    void openEditor() {
        root->notches()->activeController()->toggle();
        ASSERT_TRUE(eventually([&] { return site().viewModel().isExpanded() && site().panel().isActive(); }));
        runEvents(1.2);
        ASSERT_TRUE(client->xdotool("key ctrl+e"));
        ASSERT_TRUE(eventually([&] { return content() != nullptr && shown("editorDock") != nullptr; }));
        runEvents(1.2);
    }
    void screenshot(const std::string& name) { snapshot("editor-" + name); }
    nlohmann::json layoutOnDisk() {
        std::ifstream file(temp / "support" / "layout.json");
        return nlohmann::json::parse(file, nullptr, false);
    }
};

TEST_F(LayoutEditorOnLinuxTest, TheDockAddsTheInspectorTunesAndDoneStoresIt) {
    // Every tool kept and an empty panel: more tools than the tray has room for.
    NotchLayout layout = root->layoutStore().layout();
    layout.panel.clear();
    layout.tools.clear();
    for (const ToolDescriptor& tool : BuiltinTools::descriptors()) layout.tools.push_back(tool.id);
    layout.appearance.erase("builtin.weather");
    root->layoutStore().replace(layout);

    ASSERT_NO_FATAL_FAILURE(openEditor());

    // The tray's words fit as the open panel's tray does.
    const std::size_t fitting =
        ToolTray::visible(root->notchData().trayTools(), root->notchData().trayTitleWidth).size();
    ASSERT_LT(fitting, layout.tools.size());
    const QVariantList words = content()->trayWords();
    ASSERT_EQ(static_cast<std::size_t>(words.size()), layout.tools.size());
    for (qsizetype n = 0; n < words.size(); ++n)
        EXPECT_EQ(words[n].toMap()["fits"].toBool(), static_cast<std::size_t>(n) < fitting) << n;
    EXPECT_NE(shown("editorTrayNote"), nullptr);

    // Typed with nothing selected: the dock's field opens and takes the whole word.
    ASSERT_TRUE(client->xdotool("type --delay 30 weather"));
    ASSERT_TRUE(eventually([&] { return content()->addQuery() == "weather"; })) << content()->addQuery().toStdString();
    screenshot("dock-search");
    ASSERT_TRUE(client->xdotool("key Return"));
    ASSERT_TRUE(eventually([&] {
        const auto& panel = editor()->editor().draft.panel;
        return panel.size() == 1 && panel[0].key == "builtin.weather";
    }));
    ASSERT_TRUE(eventually([&] { return shown("panelPiece_builtin.weather") != nullptr; }))
        << "the preview follows the draft";

    // The inspector, through the pointer.
    ASSERT_TRUE(click("panelPiece_builtin.weather"));
    ASSERT_TRUE(eventually([&] { return shown("editorInspector") != nullptr; }));
    ASSERT_TRUE(click("segment_tile"));
    ASSERT_TRUE(eventually([&] { return editor()->editor().draft.panel[0].size == PanelSize::Tile; }));
    ASSERT_TRUE(click("swatch_teal"));
    ASSERT_TRUE(click("peekButton"));
    ASSERT_TRUE(eventually([&] {
        const auto& looks = editor()->editor().draft.appearance;
        return looks.contains("builtin.weather") && looks.at("builtin.weather").tint == IconTint::Teal &&
               !looks.at("builtin.weather").peeks;
    }));
    screenshot("inspector");

    ASSERT_TRUE(click("doneButton"));
    ASSERT_TRUE(eventually([&] { return !site().model().hasEditor(); }));
    const NotchLayout saved = root->layoutStore().layout();
    ASSERT_EQ(saved.panel.size(), 1u);
    EXPECT_EQ(saved.panel[0], (PanelItem{"builtin.weather", PanelSize::Tile, {}}));
    EXPECT_EQ(saved.appearance.at("builtin.weather"), (VeskAppearance{IconTint::Teal, std::nullopt, false}));
    ASSERT_TRUE(eventually([&] {
        const nlohmann::json disk = layoutOnDisk();
        return disk.is_object() && disk["panel"].size() == 1 && disk["panel"][0]["key"] == "builtin.weather" &&
               disk["panel"][0]["size"] == "tile" && disk["appearance"]["builtin.weather"]["tint"] == "teal";
    })) << layoutOnDisk().dump();
    const Arrangement shownNow = root->notchData().arrangement();
    ASSERT_EQ(shownNow.panel.size(), 1u);
    EXPECT_EQ(shownNow.panel[0].item.key, "builtin.weather") << "the notch shows the new layout";
}

TEST_F(LayoutEditorOnLinuxTest, AnEarKeysLiveCardIsDrawnByTheNotchsChipAndItDragsToTheOtherEar) {
    root->store().receive(VeskUpdate{makePayload("dev.deploy/run", 1, VeskState::Running, "Deploying")},
                          VeskSource{"dev.deploy", "Deploy", {}, {}});
    ASSERT_TRUE(eventually([&] { return root->store().vesk("dev.deploy/run") != nullptr; }));
    NotchLayout layout = root->layoutStore().layout();
    layout.left = {EarItem{"dev.deploy"}};
    layout.right.clear();
    root->layoutStore().replace(layout);

    root->notches()->activeController()->toggle();
    ASSERT_TRUE(eventually([&] { return site().viewModel().isExpanded() && site().panel().isActive(); }));
    runEvents(1.2);
    ASSERT_TRUE(client->xdotool("key ctrl+e"));
    ASSERT_TRUE(eventually([&] { return shown("editorLiveChip_dev.deploy") != nullptr; }))
        << "the card's own ear chip, not a stand-in";
    runEvents(1.2);
    screenshot("live-chip");

    QQuickItem* chip = shown("earChip_dev.deploy");
    QQuickItem* rightEar = shown("editorRightEar");
    ASSERT_NE(chip, nullptr);
    ASSERT_NE(rightEar, nullptr);
    auto global = [&](QQuickItem* item, QPointF at) {
        return site().panel().mapToGlobal(item->mapToScene(at).toPoint());
    };
    const QPoint from = global(chip, {chip->width() / 2, chip->height() / 2});
    const QPoint to = global(rightEar, {rightEar->width() / 2, rightEar->height() / 2});
    // Step by step, the application taking each move before the next.
    auto moveTo = [&](QPoint at) {
        return client->xdotool("mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()));
    };
    ASSERT_TRUE(moveTo(from));
    runEvents(0.3);
    ASSERT_TRUE(client->xdotool("mousedown 1"));
    runEvents(0.2);
    for (int n = 1; n <= 10; ++n) {
        ASSERT_TRUE(moveTo(from + (to - from) * n / 10));
        runEvents(0.05);
    }
    ASSERT_TRUE(eventually([&] { return editor()->targetZone() == "right"; }));
    screenshot("live-chip-dragged");
    ASSERT_TRUE(client->xdotool("mouseup 1"));
    ASSERT_TRUE(eventually([&] {
        const NotchLayout& draft = editor()->editor().draft;
        return draft.left.empty() && draft.right.size() == 1 && draft.right[0].key == "dev.deploy";
    })) << "from "
        << from.x() << "," << from.y() << " to " << to.x() << "," << to.y() << "; left "
        << editor()->editor().draft.left.size() << ", right " << editor()->editor().draft.right.size();
    ASSERT_TRUE(eventually([&] {
        QQuickItem* moved = shown("editorLiveChip_dev.deploy");
        return moved && rightEar->mapRectToScene(QRectF(0, 0, rightEar->width(), rightEar->height()))
                            .contains(moved->mapToScene(QPointF(moved->width() / 2, moved->height() / 2)));
    })) << "the live chip is drawn in the other ear";
    screenshot("live-chip-moved");

    ASSERT_TRUE(client->xdotool("key Escape"));
    ASSERT_TRUE(eventually([&] { return !site().model().hasEditor(); }));
    EXPECT_EQ(root->layoutStore().layout().left, layout.left) << "Escape keeps the stored layout";
}

// The preview draws the panel's own card, but its content takes no pointer: the rows of a roomy
// hero list, which light up under the pointer in the panel, look the same in the editor's preview
// whichever row the pointer is over (only the editable item's own fill shows it).
TEST_F(LayoutEditorOnLinuxTest, ThePreviewsCardContentShowsNoHover) {
    // Items with links make the list roomy, as its rows are in the panel.
    VeskPayload jobs = makeList("dev.queue/jobs", 1, VeskState::Running, {{"a"}, {"b"}, {"c"}, {"d"}, {"e"}});
    for (ListItem& item : jobs.content.as<ListContent>()->items) item.url = "https://example.com/" + item.id;
    root->store().receive(VeskUpdate{jobs}, VeskSource{"dev.queue", "Queue", {}, {}});
    ASSERT_TRUE(eventually([&] { return root->store().vesk("dev.queue/jobs") != nullptr; }));
    NotchLayout layout = root->layoutStore().layout();
    layout.panel = {PanelItem{"dev.queue", PanelSize::Row, {}}};
    root->layoutStore().replace(layout);

    ASSERT_NO_FATAL_FAILURE(openEditor());
    QQuickItem* piece = nullptr;
    ASSERT_TRUE(eventually([&] { return (piece = shown("panelPiece_dev.queue")) != nullptr && piece->width() > 0; }));
    const QRectF pieceArea = piece->mapRectToScene(QRectF(0, 0, piece->width(), piece->height()));
    // The list's rows in the preview, top to bottom.
    std::vector<QQuickItem*> rows;
    for (QQuickItem* row : RunningAppTest::shown("itemHighlight"))
        if (pieceArea.contains(row->mapRectToScene(QRectF(0, 0, row->width(), row->height())))) rows.push_back(row);
    ASSERT_GE(rows.size(), 3u) << "a hero list with its rows";
    const auto area = [](QQuickItem* row) {
        return row->mapRectToScene(QRectF(0, 0, row->width(), row->height())).toAlignedRect();
    };
    QQuickWindow* window = piece->window();
    const qreal scale = window->effectiveDevicePixelRatio();
    // The window's pixels of a row, with the pointer over row `over`.
    const auto pictureWith = [&](std::size_t over) {
        EXPECT_TRUE(pointAt(rows[over], false));
        runEvents(0.6);
        return window->grabWindow();
    };
    const auto rowOf = [&](const QImage& picture, QQuickItem* row) {
        const QRect r = area(row);
        return picture.copy(QRect(r.topLeft() * scale, r.size() * scale));
    };
    QQuickItem* editableFill = nullptr;
    for (QQuickItem* fill : RunningAppTest::shown("editableFill"))
        if (fill->parentItem() == piece) editableFill = fill;
    ASSERT_NE(editableFill, nullptr);
    const QImage overFirst = pictureWith(0);
    EXPECT_GT(editableFill->property("color").value<QColor>().alpha(), 0) << "the editable item shows the pointer";
    const QImage overSecond = pictureWith(1);
    ASSERT_FALSE(overFirst.isNull());
    for (std::size_t n : {std::size_t(0), std::size_t(1)}) {
        EXPECT_EQ(rows[n]->property("color").value<QColor>().alpha(), 0) << "row " << n << " not lit";
        EXPECT_TRUE(rowOf(overFirst, rows[n]) == rowOf(overSecond, rows[n]))
            << "row " << n << " looks the same whether the pointer is on it or on its neighbour";
    }
    screenshot("preview-no-hover");
    ASSERT_TRUE(client->xdotool("key Escape"));
    ASSERT_TRUE(eventually([&] { return !site().model().hasEditor(); }));
}

// A click on an item of a panel taller than the places brings the whole inspector into view at
// their end, inside the notch: its header, its rows and its last row, not only the first.
TEST_F(LayoutEditorOnLinuxTest, AClickedItemShowsItsWholeInspector) {
    NotchLayout layout = root->layoutStore().layout();
    layout.panel.clear();
    for (int n = 0; n < 14; ++n) layout.panel.push_back({"dev.row" + std::to_string(n), PanelSize::Row, {}});
    root->layoutStore().replace(layout);

    ASSERT_NO_FATAL_FAILURE(openEditor());
    QQuickItem* places = shown("editorPlaces");
    ASSERT_NE(places, nullptr);
    ASSERT_GT(places->property("contentHeight").toDouble(), places->height()) << "the places scroll";

    ASSERT_TRUE(click("panelPiece_dev.row0"));
    ASSERT_TRUE(eventually([&] { return shown("editorInspector") != nullptr; }));
    runEvents(1.2);
    screenshot("inspector-in-view");
    const auto inScene = [](QQuickItem* item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    };
    QQuickItem* inspector = shown("editorInspector");
    QQuickItem* shape = shown("notchShape");
    QQuickItem* lastRow = shown("inspectorColor");
    ASSERT_NE(inspector, nullptr);
    ASSERT_NE(shape, nullptr);
    ASSERT_NE(lastRow, nullptr);
    const QRectF viewport = inScene(places);
    EXPECT_GT(inspector->height(), 60) << "its rows, not only its header";
    EXPECT_LE(inScene(inspector).bottom(), viewport.bottom() + 0.5) << "the inspector ends inside the places";
    EXPECT_GE(inScene(inspector).top(), viewport.top());
    EXPECT_LE(inScene(lastRow).bottom(), viewport.bottom());
    EXPECT_LE(viewport.bottom(), inScene(shape).bottom()) << "and the places inside the notch";
    QQuickItem* done = shown("doneButton");
    ASSERT_NE(done, nullptr);
    EXPECT_LE(inScene(done).bottom(), inScene(shape).bottom()) << "the footer inside the notch";
    ASSERT_TRUE(client->xdotool("key Escape"));
    ASSERT_TRUE(eventually([&] { return !site().model().hasEditor(); }));
}

// The dock's field hands the keys back when an item's inspector takes its place or the editor
// closes: after a search typed there and Return, a click on an item, and Escape cancels the editor
// or Return keeps the layout, as without the search; and the notch the hot key opens after Cancel
// takes typing and Escape at once.
TEST_F(LayoutEditorOnLinuxTest, AfterASearchInTheDockEscapeCancelsReturnKeepsAndTheHotKeyTypesAgain) {
    NotchLayout layout = root->layoutStore().layout();
    layout.panel.clear();
    root->layoutStore().replace(layout);
    NotchViewModel& model = site().viewModel();
    struct Case {
        const char* name;
        // Clicked before the key, if any.
        const char* item;
        const char* key;
        bool keeps;
    };
    for (const Case& c :
         {Case{"escape", "panelPiece_builtin.weather", "key Escape", false}, Case{"cancel", nullptr, nullptr, false},
          Case{"return", "panelPiece_builtin.weather", "key Return", true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(openEditor());
        ASSERT_TRUE(client->xdotool("type --delay 30 weather"));
        ASSERT_TRUE(eventually([&] { return content()->addQuery() == "weather"; }));
        ASSERT_TRUE(client->xdotool("key Return"));
        ASSERT_TRUE(eventually([&] { return shown("panelPiece_builtin.weather") != nullptr; }));
        if (c.item) {
            ASSERT_TRUE(click(c.item));
            ASSERT_TRUE(eventually([&] { return shown("editorInspector") != nullptr; }));
            runEvents(0.5);
            screenshot(std::string("searched-selected-") + c.name);
            ASSERT_TRUE(client->xdotool(c.key));
        } else {
            ASSERT_TRUE(click("cancelButton"));
        }
        ASSERT_TRUE(eventually([&] { return !site().model().hasEditor(); }));
        EXPECT_EQ(root->layoutStore().layout().panel.size(), c.keeps ? 1u : 0u);
        EXPECT_TRUE(eventually([&] { return !model.isExpanded(); }));

        // The hot key: Ctrl+Super+B. A panel without cards takes letters for a search.
        ASSERT_TRUE(client->xdotool("key ctrl+super+b"));
        ASSERT_TRUE(eventually([&] { return model.isExpanded() && site().panel().isKey(); }));
        runEvents(0.5);
        if (!c.keeps) {
            ASSERT_TRUE(client->xdotool("type ab"));
            EXPECT_TRUE(eventually([&] { return model.openToolID() == QStringLiteral("nimbril.search"); }))
                << "typing starts a search";
            ASSERT_TRUE(client->xdotool("key Escape"));
            EXPECT_TRUE(eventually([&] { return model.openToolID().isEmpty(); }));
        }
        ASSERT_TRUE(client->xdotool("key Escape"));
        EXPECT_TRUE(eventually([&] { return !model.isExpanded(); })) << "Escape closes the notch";
    }
}

}  // namespace layout_editor_xvfb_test
}  // namespace nimbril::testing
