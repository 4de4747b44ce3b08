// A tool's page in the running application on an X server of the test's own: opened in the
// notch, typed into through the server, answered with blocks drawn on the page.

#include "tests/app/notch_desktop_fixture.h"
#include "tests/app/running_app_fixture.h"

#include "app/notch/notch_panel.h"
#include "app/notch/notch_view_model.h"
#include "app/notch/open_panel/open_panel_presenter.h"
#include "app/base/file_url.h"
#include "app/notch/notch_window_controller.h"
#include "app/platform/destinations/file_reveal.h"
#include "app/platform/file_panels/recording_file_panels.h"
#include "app/platform/files/atomic_file.h"
#include "app/render/tool_page/tool_page_model.h"
#include "app/sources/source_host.h"
#include "app/tools/qr/qr_image_folder.h"
#include "app/tools/tool_session.h"
#include "app/tools/tool_sessions.h"
#include "tests/platform/x11/desktop_session.h"
#include "tests/support/qt_event_loop.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QFileDialog>
#include <QImage>
#include <QCursor>
#include <QMenu>
#include <QQuickItem>
#include <QTimer>
#include <QTemporaryDir>
#include <QVariantMap>
#include <filesystem>
#include <functional>
#include <string>

namespace nimbril::testing {
namespace tool_page_xvfb_test {

class ToolPageTest : public NotchDesktopTest {
protected:
    // Through the item tree: what Loaders and Repeaters make has no object parent to search.
    QList<QQuickItem*> all(const QString& name) {
        QList<QQuickItem*> found;
        const std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
            if (item->objectName() == name && item->isVisible()) found.append(item);
            for (QQuickItem* child : item->childItems()) visit(child);
        };
        visit(site().panel().contentItem());
        return found;
    }
    QQuickItem* find(const char* name) {
        const auto found = all(QString::fromLatin1(name));
        return found.isEmpty() ? nullptr : found.front();
    }
    int blocksOf(const char* kind) {
        return static_cast<int>(all(QStringLiteral("toolBlock_") + QLatin1String(kind)).size());
    }
    // The first status line's text, or nothing.
    std::string statusText() {
        QQuickItem* status = find("toolBlock_status");
        return status ? status->property("block").toMap().value(QStringLiteral("text")).toString().toStdString() : "";
    }
};

TEST_F(ToolPageTest, TheJSONToolOpensOnItsPageAndDrawsItsAnswer) {
    ASSERT_TRUE(startRoot({.noRuntime = true, .skipOnboarding = true}));
    coordinator().activeController()->toggle();
    ASSERT_TRUE(eventually([&] { return site().viewModel().isExpanded() && site().panel().isActive(); }));
    site().viewModel().openTool(QStringLiteral("tool.json"));
    ASSERT_TRUE(eventually([&] { return find("toolPage") != nullptr; })) << "the page, not a stand-in";
    EXPECT_EQ(find("pageStandIn"), nullptr);

    // A live tool runs once when its page shows, and again for what an opener hands it.
    root->sourceHost().onOpenTool("tool.json", ToolInput::text("{\"name\":\"nimbril\",\"tags\":[1,2]}"));
    advance(1);
    EXPECT_TRUE(eventually([&] { return blocksOf("code") + blocksOf("status") + blocksOf("table") > 0; }))
        << "the live run's blocks are drawn; the field holds \""
        << (find("field_input") ? find("field_input")->property("text").toString().toStdString() : "?")
        << "\", the page is " << site().viewModel().openToolID().toStdString() << ", the search \""
        << site().viewModel().searchQuery().toStdString() << "\"";
    eventually([&] { return find("panelPage") && find("panelPage")->opacity() >= 1; });
    const QRect panel(site().panel().x(), site().panel().y(), site().panel().width(), site().panel().height());
    snapshot("ToolPage.json", {panel.x(), panel.y(), panel.width(), panel.height()});
}

TEST_F(ToolPageTest, AToolOpenedWithTextFromASourceShowsItInItsField) {
    ASSERT_TRUE(startRoot({.noRuntime = true, .skipOnboarding = true}));
    coordinator().activeController()->toggle();
    ASSERT_TRUE(eventually([&] { return site().viewModel().isExpanded(); }));
    root->sourceHost().onOpenTool("tool.json", ToolInput::text("[1,2]"));
    ASSERT_TRUE(eventually([&] {
        QQuickItem* field = find("field_input");
        return field && field->property("text").toString() == QStringLiteral("[1,2]");
    })) << "the opener's text reaches the session and its first code field";
}

// Keys typed on the server reach the field of a tool opened from the search, as Return opens it:
// the page takes the keyboard after the search has handed it back, and the live run answers.
TEST_F(ToolPageTest, KeysTypedOnTheServerReachTheJSONToolsField) {
    ASSERT_TRUE(startRoot({.noRuntime = true, .skipOnboarding = true}));
    coordinator().activeController()->toggle();
    ASSERT_TRUE(eventually([&] { return site().viewModel().isExpanded() && site().panel().isActive(); }));
    ASSERT_TRUE(client->xdotool("type json"));
    ASSERT_TRUE(eventually([&] {
        return site().viewModel().searchQuery() + site().viewModel().pendingSearch() == QStringLiteral("json");
    }));
    // The search's field takes focus and then the letters typed while its page opened.
    advance(0.2);
    ASSERT_TRUE(eventually([&] { return site().viewModel().searchQuery() == QStringLiteral("json"); }));
    ASSERT_TRUE(eventually([&] { return find("searchRowReturn") != nullptr; }));
    ASSERT_TRUE(client->xdotool("key Return"));
    ASSERT_TRUE(eventually([&] { return site().viewModel().openToolID() == QStringLiteral("tool.json"); }))
        << site().viewModel().openToolID().toStdString();
    QQuickItem* field = nullptr;
    ASSERT_TRUE(eventually([&] {
        field = find("textInputEditor");
        return field && field->hasActiveFocus();
    })) << "the code field takes the keyboard";
    EXPECT_TRUE(coordinator().activeController()->needsKeyboard()) << "the page asked for the keyboard";

    ASSERT_TRUE(client->xdotool("type '[1,2'"));
    ASSERT_TRUE(eventually([&] { return field->property("text").toString() == QStringLiteral("[1,2"); }))
        << "the field holds \"" << field->property("text").toString().toStdString() << "\", the page is "
        << site().viewModel().openToolID().toStdString();
    advance(1);
    ASSERT_TRUE(eventually([&] { return !statusText().empty() && statusText().rfind("Valid JSON", 0) != 0; }))
        << "an unfinished array is refused: " << statusText();
    ASSERT_TRUE(client->xdotool("type ']'"));
    EXPECT_TRUE(eventually([&] { return field->property("text").toString() == QStringLiteral("[1,2]"); }));
    advance(1);
    EXPECT_TRUE(eventually([&] { return statusText().rfind("Valid JSON", 0) == 0 && blocksOf("code") > 0; }))
        << "the finished array is formatted: " << statusText();
    EXPECT_EQ(site().viewModel().openToolID(), QStringLiteral("tool.json")) << "no key started a search";
    const QRect panel(site().panel().x(), site().panel().y(), site().panel().width(), site().panel().height());
    snapshot("ToolPage.typed", {panel.x(), panel.y(), panel.width(), panel.height()});
}

// Escape pressed on the server while a text field holds the keys: a tool's page opened from All
// Tools goes back there, and All Tools back to the panel, which stays open.
TEST_F(ToolPageTest, EscapeLeavesAToolPageAndAllToolsWhileTheirFieldsHoldTheKeys) {
    ASSERT_TRUE(startRoot({.noRuntime = true, .skipOnboarding = true}));
    coordinator().activeController()->toggle();
    ASSERT_TRUE(eventually([&] { return site().viewModel().isExpanded() && site().panel().isActive(); }));
    const auto focused = [&](const char* name) {
        QQuickItem* item = find(name);
        return item && item->hasActiveFocus();
    };
    site().viewModel().openTool(QStringLiteral("nimbril.all-tools"));
    ASSERT_TRUE(eventually([&] { return focused("allToolsField"); })) << "All Tools' field takes the keys";
    site().viewModel().openTool(QStringLiteral("tool.json"));
    ASSERT_TRUE(eventually([&] { return focused("textInputEditor"); })) << "the tool's field takes the keys";

    ASSERT_TRUE(client->xdotool("key Escape"));
    EXPECT_TRUE(eventually([&] {
        return site().viewModel().openToolID() == QStringLiteral("nimbril.all-tools") && focused("allToolsField");
    })) << "back on All Tools, its field focused: "
        << site().viewModel().openToolID().toStdString();
    ASSERT_TRUE(client->xdotool("key Escape"));
    EXPECT_TRUE(eventually([&] { return site().viewModel().openToolID().isEmpty(); }))
        << site().viewModel().openToolID().toStdString();
    EXPECT_TRUE(site().viewModel().isExpanded()) << "the panel stays open";
}

// A picture the QR tool made in its private folder is offered for saving; Save… goes through the
// dialog with the application held active and the notch stepped aside, then gives both back.
TEST_F(ToolPageTest, TheQRToolsPictureIsSavedThroughTheDialog) {
    RecordingFilePanels panels;
    adjust = [&panels](AppRoot::Platform& p) { p.filePanels = panels; };
    ASSERT_TRUE(startRoot({.noRuntime = true, .skipOnboarding = true}));
    coordinator().withActiveController(
        [](NotchWindowController& notch) { notch.openTool("tool.qr", ToolInput::text("https://example.com/qr")); });
    ASSERT_TRUE(eventually([this] { return root->toolSessions().find("tool.qr") != nullptr; }));
    advance(ToolSession::kLiveRunDelay + 0.05);
    QQuickItem* image = nullptr;
    ASSERT_TRUE(eventually([&] { return (image = find("toolBlock_image")) != nullptr; }));
    const QVariantMap block = image->property("block").toMap();
    EXPECT_TRUE(block.value(QStringLiteral("generated")).toBool()) << "made in the private folder";
    const std::string path = block.value(QStringLiteral("path")).toString().toStdString();
    const auto& folder = root->qrImageFolder().path();
    ASSERT_TRUE(folder);
    EXPECT_EQ(std::filesystem::path(path).parent_path().parent_path(), *folder);

    const QTemporaryDir target;
    ASSERT_TRUE(target.isValid());
    panels.saveAnswer = target.filePath(QStringLiteral("code.png")).toStdString();
    auto* page = qobject_cast<ToolPageModel*>(find("toolPage")->property("model").value<QObject*>());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->save(QString::fromStdString(path)));
    ASSERT_EQ(panels.saved.size(), 1u);
    std::string written, made;
    ASSERT_TRUE(readWholeFile(*panels.saveAnswer, written));
    ASSERT_TRUE(readWholeFile(path, made));
    EXPECT_EQ(written, made);
    EXPECT_EQ(root->activation().count(), 0) << "the activation is given back";
    EXPECT_TRUE(eventually([&] { return site().viewModel().openToolID() == QStringLiteral("tool.qr"); }))
        << "stepping back reopens the tool";
}

// A file well's Choose…, pressed through the server: the notch steps aside while the open panel
// is up and comes back to the tool, whose well then holds the chosen file.
TEST_F(ToolPageTest, ChooseStepsTheNotchAsideWhileTheOpenPanelIsUp) {
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::filesystem::path file = folder.filePath(QStringLiteral("notes.txt")).toStdString();
    ASSERT_TRUE(writeFileAtomically(file, "notes").ok());
    // Answers later, as a dialog does, noting whether the notch was out of the way meanwhile.
    struct LaterFilePanels final : FilePanels {
        std::function<bool()> notchOpen;
        std::vector<bool> openWhileShown;
        std::string answer;
        void open(const Open&, Opened done) override {
            QTimer::singleShot(300, [this, done = std::move(done)] {
                openWhileShown.push_back(notchOpen());
                done({answer});
            });
        }
        void save(const Save&, Saved done) override { done(std::nullopt); }
    } panels;
    panels.answer = file.string();
    adjust = [&panels](AppRoot::Platform& p) { p.filePanels = panels; };
    ASSERT_TRUE(startRoot({.noRuntime = true, .skipOnboarding = true}));
    panels.notchOpen = [this] { return site().viewModel().isExpanded(); };
    coordinator().activeController()->toggle();
    ASSERT_TRUE(eventually([&] { return site().viewModel().isExpanded(); }));
    site().viewModel().openTool(QStringLiteral("tool.hash"));
    QQuickItem* choose = nullptr;
    ASSERT_TRUE(eventually([&] { return (choose = find("wellChoose")) != nullptr; }));
    runEvents(1.2);  // the notch's opening comes to rest
    const QPoint at = choose->mapToGlobal(QPointF(choose->width() / 2, choose->height() / 2)).toPoint();
    ASSERT_TRUE(client->xdotool("mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " click 1"));
    ASSERT_TRUE(eventually([&] { return !panels.openWhileShown.empty(); })) << "the open panel was asked for";
    EXPECT_EQ(panels.openWhileShown, std::vector<bool>{false}) << "the notch stepped aside";
    EXPECT_TRUE(eventually([&] {
        return site().viewModel().isExpanded() && site().viewModel().openToolID() == QStringLiteral("tool.hash") &&
               find("wellFileName") && find("wellFileName")->property("text").toString() == QStringLiteral("notes.txt");
    })) << "the notch came back to the tool, its well holding the file";
    EXPECT_EQ(root->activation().count(), 0) << "the activation is given back";
}

// A secondary click on a file well's thumbnail, pressed through the server, pops up the
// application's own menu; its "Show in Files" reaches the desktop's file manager port.
TEST_F(ToolPageTest, AThumbnailsShowInFilesReachesTheFileManager) {
    RecordingFileReveal reveal;
    useDesktop({.files = &reveal});
    ASSERT_TRUE(startRoot({.noRuntime = true, .skipOnboarding = true}));
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::filesystem::path file = folder.filePath(QStringLiteral("notes.txt")).toStdString();
    ASSERT_TRUE(writeFileAtomically(file, "notes").ok());
    coordinator().activeController()->toggle();
    ASSERT_TRUE(eventually([&] { return site().viewModel().isExpanded(); }));
    site().viewModel().openTool(QStringLiteral("tool.hash"));
    ASSERT_TRUE(eventually([&] { return root->toolSessions().find("tool.hash") != nullptr; }));
    root->toolSessions().find("tool.hash")->setValue(ToolValue::files({fileAddressOf(file)}), "file");
    QQuickItem* thumbnail = nullptr;
    ASSERT_TRUE(eventually([&] { return (thumbnail = find("wellThumbnail")) != nullptr; }));
    runEvents(1.2);  // the notch's opening comes to rest

    std::vector<std::string> titles;
    QTimer chooser;
    chooser.setInterval(20);
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible()) return;
        chooser.stop();
        for (QAction* action : menu->actions()) titles.push_back(action->text().toStdString());
        const QPoint at = menu->mapToGlobal(menu->actionGeometry(menu->actions().front()).center());
        client->xdotool("mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " click 1");
    });
    chooser.start();
    const QPoint at = thumbnail->mapToGlobal(QPointF(thumbnail->width() / 2, thumbnail->height() / 2)).toPoint();
    ASSERT_TRUE(client->xdotool("mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " click 3"));
    ASSERT_TRUE(eventually([&] { return !reveal.revealed.empty(); })) << titles.size() << " menu items seen";
    EXPECT_EQ(titles, std::vector<std::string>{"Show in Files"});
    EXPECT_EQ(reveal.revealed, std::vector<std::filesystem::path>{file});
    EXPECT_TRUE(site().viewModel().isExpanded()) << "the menu does not close the notch";
    EXPECT_EQ(site().viewModel().openToolID(), QStringLiteral("tool.hash"));
}

class RunningToolPageTest : public RunningAppTest {};

// The JSON tool in the running application formats an array longer than the page: the page holds
// 416 points of it, and the server's wheel over the page scrolls to its end, where the answer's
// last line shows, and for an answer past 300 lines the notice of the hidden ones.
TEST_F(RunningToolPageTest, TheWheelScrollsALongJSONAnswerToItsEnd) {
    ASSERT_NO_FATAL_FAILURE(connectClient());
    ASSERT_NO_FATAL_FAILURE(waitForPanel());
    struct Case {
        int elements;
        bool notice;
    };
    for (const Case c : {Case{60, false}, Case{400, true}}) {
        SCOPED_TRACE(c.elements);
        std::string array = "[";
        for (int i = 1; i <= c.elements; ++i) array += std::to_string(i) + (i < c.elements ? "," : "]");
        root->notches()->withActiveController(
            [&](NotchWindowController& notch) { notch.openTool("tool.json", ToolInput::text(array)); });
        QQuickItem* scroll = nullptr;
        QQuickItem* code = nullptr;
        ASSERT_TRUE(eventually([&] {
            const auto scrolls = shown(QStringLiteral("toolPageScroll"));
            const auto codes = shown(QStringLiteral("codeText"));
            scroll = scrolls.empty() ? nullptr : scrolls.front();
            code = codes.empty() ? nullptr : codes.back();
            return scroll && code && code->property("text").toString().count(QLatin1Char('\n')) >= 60;
        })) << "the formatted array is drawn";
        ASSERT_TRUE(eventually([&] { return scroll->property("maxOffset").toDouble() > 200; }));
        QQuickItem* page = shown(QStringLiteral("toolPage")).front();
        EXPECT_LE(page->height(), 416.5) << "the page keeps within its height";
        ASSERT_TRUE(pointAt(scroll, false));
        for (int turn = 0;
             turn < 30 && scroll->property("offset").toDouble() < scroll->property("maxOffset").toDouble(); ++turn) {
            ASSERT_TRUE(client->xdotool("click --repeat 20 --delay 5 5"));
            runEvents(0.4);
        }
        EXPECT_DOUBLE_EQ(scroll->property("offset").toDouble(), scroll->property("maxOffset").toDouble())
            << "the wheel reached the end";
        runEvents(0.5);
        const QRectF viewport(scroll->mapToScene({0, 0}), scroll->size());
        const QRectF lastLine(code->mapToScene({0, code->height() - 10}), QSizeF(code->width(), 10));
        EXPECT_TRUE(viewport.adjusted(0, 0, 0, 0.5).contains(lastLine)) << "the last line drawn shows";
        const auto notices = shown(QStringLiteral("codeNotice"));
        ASSERT_EQ(!notices.empty(), c.notice);
        if (c.notice) {
            QQuickItem* notice = notices.front();
            EXPECT_TRUE(notice->property("text").toString().contains(QStringLiteral("more lines")));
            EXPECT_TRUE(viewport.contains(QRectF(notice->mapToScene({0, 0}), notice->size()))) << "the notice shows";
        }
        snapshot("ToolPage.scrolled." + std::to_string(c.elements));
    }
}

// Escape in a notch the pointer opened, once a field there has the keys: a tool's page goes back
// to All Tools, whose field takes the keys again, All Tools goes back to the panel, and the panel
// closes, handing the keys back to the person's window. The tool's long answer makes its page
// taller than the All Tools of its query, and the pointer rests on it below where All Tools ends:
// going back leaves the notch open. All Tools keeps the keys when the pointer goes back too.
TEST_F(RunningToolPageTest, EscapeGoesBackPageByPageThenClosesANotchThePointerOpened) {
    ASSERT_NO_FATAL_FAILURE(connectClient());
    const auto desk = client->makeWindow({0, 0, 1280, 800}, 0x2E7D32);
    client->map(desk);
    client->sync();
    ASSERT_NO_FATAL_FAILURE(waitForPanel());
    client->focus(desk);
    client->sync();
    const auto ours = static_cast<xcb_window_t>(site().panel().winId());
    NotchViewModel& model = site().viewModel();
    const auto first = [&](const char* name) {
        const auto items = shown(QString::fromLatin1(name));
        return items.empty() ? nullptr : items.front();
    };
    const auto focused = [&](const char* name) { return first(name) && first(name)->hasActiveFocus(); };
    const auto onAllTools = [&] {
        return model.openToolID() == QStringLiteral("nimbril.all-tools") && focused("allToolsField");
    };
    const auto query = [&] {
        QQuickItem* field = first("allToolsField");
        return field ? field->property("text").toString().toStdString() : std::string("?");
    };
    // A click on the JSON tool's cell of All Tools, and its page with its field taking the keys.
    const auto openJSON = [&] {
        QQuickItem* cell = nullptr;
        eventually([&] {
            for (QQuickItem* each : shown(QStringLiteral("allToolsCell")))
                if (each->property("tool").toMap().value(QStringLiteral("id")).toString() == "tool.json") cell = each;
            return cell != nullptr;
        });
        return moveOnto(cell, true) && eventually([&] {
                   return model.openToolID() == QStringLiteral("tool.json") && focused("textInputEditor");
               });
    };
    const auto pointerOnNotch = [&] {
        const QPoint at = QCursor::pos();
        return site().panel().takesPressAt({static_cast<double>(at.x()), static_cast<double>(at.y())});
    };
    ASSERT_TRUE(client->xdotool("mousemove 640 500"));
    runEvents(0.3);
    ASSERT_TRUE(client->xdotool("mousemove_relative -- 0 -494"));
    ASSERT_TRUE(eventually([&] { return model.isExpanded(); })) << "the pointer opens the notch";
    ASSERT_TRUE(moveOnto(first("allTools"), true));
    ASSERT_TRUE(eventually(onAllTools));
    ASSERT_TRUE(client->xdotool("type json"));
    ASSERT_TRUE(eventually([&] { return query() == "json"; })) << query();
    ASSERT_TRUE(openJSON());
    std::string array = "[";
    for (int i = 1; i <= 60; ++i) array += std::to_string(i) + (i < 60 ? "," : "]");
    root->toolSessions().find("tool.json")->setValue(ToolValue::text(array), "input");
    QQuickItem* page = nullptr;
    ASSERT_TRUE(eventually([&] { return (page = first("toolPage")) && page->height() > 400; }));
    ASSERT_TRUE(moveOnto(page, false, QRectF(0, page->height() - 40, page->width(), 10)));
    runEvents(0.5);
    ASSERT_TRUE(pointerOnNotch());
    snapshot("ToolPage.escape.tool");

    ASSERT_TRUE(client->xdotool("key Escape"));
    EXPECT_TRUE(eventually(onAllTools)) << model.openToolID().toStdString();
    EXPECT_EQ(query(), "json") << "All Tools keeps its query";
    runEvents(NotchBehavior{}.collapseDelay + 1.0);
    snapshot("ToolPage.escape.allTools");
    EXPECT_FALSE(pointerOnNotch()) << "All Tools ends above the pointer";
    ASSERT_TRUE(model.isExpanded()) << "going back leaves the notch open under a still pointer";
    // Letters too, which the panel would take for a search of its own.
    ASSERT_TRUE(client->xdotool("key BackSpace"));
    ASSERT_TRUE(eventually([&] { return query() == "jso"; })) << "the keys reach All Tools' field: " << query();
    ASSERT_TRUE(client->xdotool("type n"));
    EXPECT_TRUE(eventually([&] { return query() == "json"; })) << query();
    EXPECT_EQ(model.openToolID(), QStringLiteral("nimbril.all-tools"));

    ASSERT_TRUE(client->xdotool("key Escape"));
    EXPECT_TRUE(eventually([&] { return model.openToolID().isEmpty(); })) << model.openToolID().toStdString();
    runEvents(NotchBehavior{}.collapseDelay + 0.5);
    snapshot("ToolPage.escape.panel");
    ASSERT_TRUE(model.isExpanded()) << "the panel stays open";
    ASSERT_TRUE(client->xdotool("key Escape"));
    EXPECT_TRUE(eventually([&] { return !model.isExpanded(); })) << "the last Escape closes the notch";
    EXPECT_TRUE(eventually([&] { return client->inputFocus() == desk; })) << "and hands the keys back";

    // The page's back button, pressed by the pointer, brings All Tools back with the keys.
    const QPoint onNotch = QPoint(640, 6) - QCursor::pos();
    ASSERT_TRUE(
        client->xdotool("mousemove_relative -- " + std::to_string(onNotch.x()) + " " + std::to_string(onNotch.y())));
    ASSERT_TRUE(eventually([&] { return model.isExpanded(); }));
    ASSERT_TRUE(moveOnto(first("allTools"), true));
    ASSERT_TRUE(eventually(onAllTools));
    ASSERT_TRUE(openJSON());
    ASSERT_TRUE(moveOnto(first("backButton"), true));
    ASSERT_TRUE(eventually(onAllTools));
    const std::string before = query();
    runEvents(0.5);
    ASSERT_TRUE(client->xdotool("type x"));
    EXPECT_TRUE(eventually([&] { return query() == before + "x"; })) << query();
    EXPECT_EQ(client->inputFocus(), ours) << "the notch kept the keys";
}

// A file picked with Choose… through the real file dialog, on a tool opened from All Tools (the
// image tool's well; QR Code's read steps aside the same way): the
// notch steps aside for the dialog and comes back to the tool, and Escape then goes back to All
// Tools as it does on a page that never stepped aside.
TEST_F(RunningToolPageTest, EscapeAfterAFileChosenInTheDialogGoesBackToAllTools) {
    ASSERT_NO_FATAL_FAILURE(connectClient());
    ASSERT_NO_FATAL_FAILURE(waitForPanel());
    const std::filesystem::path png = temp / "picked.png";
    QImage drawn(40, 20, QImage::Format_ARGB32);
    drawn.fill(QColor(40, 120, 200));
    ASSERT_TRUE(drawn.save(QString::fromStdString(png.string()), "PNG"));
    NotchViewModel& model = site().viewModel();
    const auto first = [&](const char* name) {
        const auto items = shown(QString::fromLatin1(name));
        return items.empty() ? nullptr : items.front();
    };
    const auto shownDialog = [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) return dialog;
        return static_cast<QFileDialog*>(nullptr);
    };
    for (const char* tool : {"tool.image"}) {
        SCOPED_TRACE(tool);
        root->notches()->activeController()->toggle();
        ASSERT_TRUE(eventually([&] { return model.isExpanded() && site().panel().isKey(); }));
        model.openTool(QStringLiteral("nimbril.all-tools"));
        ASSERT_TRUE(eventually([&] { return model.openToolID() == QStringLiteral("nimbril.all-tools"); }));
        model.openTool(QString::fromLatin1(tool));
        QQuickItem* choose = nullptr;
        ASSERT_TRUE(eventually([&] { return (choose = first("wellChoose")) != nullptr && choose->width() > 0; }));
        ASSERT_TRUE(model.cameFromAllTools());
        runEvents(1.2);  // the page's arrival comes to rest
        ASSERT_TRUE(pointAt(choose, true));
        QFileDialog* dialog = nullptr;
        ASSERT_TRUE(
            eventually([&] { return (dialog = shownDialog()) != nullptr && dialog->windowHandle()->isExposed(); }));
        runEvents(0.3);
        // The person types the file's path into the dialog and presses Return.
        const std::string id = std::to_string(dialog->winId());
        ASSERT_TRUE(client->xdotool("windowfocus --sync " + id));
        ASSERT_TRUE(client->xdotool("type --delay 5 '" + png.string() + "'"));
        ASSERT_TRUE(client->xdotool("key Return"));
        ASSERT_TRUE(eventually([&] { return shownDialog() == nullptr; }));
        ASSERT_TRUE(eventually([&] {
            return model.isExpanded() && model.openToolID() == QString::fromLatin1(tool) && site().panel().isKey() &&
                   first("wellFileName") && first("wellFileName")->property("text").toString() == "picked.png";
        })) << "the notch came back to the tool, its well holding the file";
        runEvents(0.5);
        ASSERT_TRUE(client->xdotool("key Escape"));
        EXPECT_TRUE(eventually([&] { return model.openToolID() == QStringLiteral("nimbril.all-tools"); }))
            << model.openToolID().toStdString();
        ASSERT_TRUE(client->xdotool("key Escape key Escape"));
        ASSERT_TRUE(eventually([&] { return !model.isExpanded(); }));
        runEvents(0.5);
    }
}

// Under a window manager, a terminal started while a tool's page is open takes the keyboard; a
// click into the tool's field gives it back to the notch, and the keys typed then land in the
// field. Closing the notch hands the keyboard back to the terminal.
TEST_F(RunningToolPageTest, AClickIntoAFieldTakesTheKeyboardBackFromAWindowThatTookIt) {
    ASSERT_NO_FATAL_FAILURE(connectClient());
    const auto desktop = DesktopSession::start(display);
    ASSERT_TRUE(desktop) << "openbox did not start";
    ASSERT_NO_FATAL_FAILURE(waitForPanel());
    NotchViewModel& model = site().viewModel();
    const auto ours = static_cast<xcb_window_t>(site().panel().winId());
    const auto first = [&](const char* name, const char* id = nullptr) -> QQuickItem* {
        for (QQuickItem* item : shown(QString::fromLatin1(name)))
            if (!id || item->property("wordID").toString() == QLatin1String(id)) return item;
        return nullptr;
    };
    ASSERT_TRUE(client->xdotool("mousemove 640 500"));
    runEvents(0.3);
    ASSERT_TRUE(client->xdotool("mousemove_relative -- 0 -494"));
    ASSERT_TRUE(eventually([&] { return model.isExpanded(); })) << "the pointer opens the notch";
    ASSERT_TRUE(moveOnto(first("trayTool", "tool.json"), true));
    QQuickItem* field = nullptr;
    ASSERT_TRUE(eventually([&] { return (field = first("textInputEditor")) && field->hasActiveFocus(); }));
    ASSERT_TRUE(eventually([&] { return client->inputFocus() == ours; })) << "the page takes the keyboard";

    ASSERT_NE(desktop->openTerminal(20, 520), XCB_NONE) << "the terminal did not become active";
    xcb_window_t theirs = XCB_NONE;
    ASSERT_TRUE(eventually([&] {
        theirs = client->inputFocus();
        return theirs != ours && theirs > XCB_INPUT_FOCUS_POINTER_ROOT;
    })) << "the terminal takes the keyboard";
    EXPECT_TRUE(model.isExpanded()) << "the page stays open";
    snapshot("ToolPage.terminal");

    ASSERT_TRUE(moveOnto(field, true));
    ASSERT_TRUE(eventually([&] { return client->inputFocus() == ours; })) << "the click gives the notch the keyboard";
    ASSERT_TRUE(client->xdotool("type '[1,2]'"));
    EXPECT_TRUE(eventually([&] { return field->property("text").toString() == QStringLiteral("[1,2]"); }))
        << "the field holds \"" << field->property("text").toString().toStdString() << "\"";
    snapshot("ToolPage.terminal.typed");

    ASSERT_TRUE(client->xdotool("key Escape key Escape"));
    EXPECT_TRUE(eventually([&] { return !model.isExpanded(); }));
    EXPECT_TRUE(eventually([&] { return client->inputFocus() == theirs; })) << "the terminal has the keyboard again";
}

}  // namespace tool_page_xvfb_test
}  // namespace nimbril::testing
