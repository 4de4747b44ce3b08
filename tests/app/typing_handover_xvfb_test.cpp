// Keys typed fast while a page of the notch is still coming, in the running application: the
// toggle key's notch, the open panel's type-to-search and the layout editor's Add field each
// end up holding every key typed, in order. xdotool types beside the application's own event
// loop, as a person types while the program runs.

#include "tests/app/running_app_fixture.h"

#include "app/layout/layout_store.h"
#include "app/notch/editor_content.h"
#include "app/notch/layout_editor_model.h"
#include "app/notch/notch_coordinator.h"
#include "app/notch/notch_view_model.h"
#include "app/notch/notch_window_controller.h"

#include <QElapsedTimer>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace nimbril::testing {
namespace typing_handover_xvfb_test {

// 80 characters, capitals and digits among them.
constexpr char kSentence[] = "how do I open the quick add page and type a line into the checklist now 12345678";

class TypingHandoverTest : public RunningAppTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(useOwnFolders());
        ASSERT_NO_FATAL_FAILURE(connectClient());
        ASSERT_NO_FATAL_FAILURE(startRoot());
        ASSERT_NO_FATAL_FAILURE(waitForPanel());
        // A panel without cards leaves typed letters to the search.
        NotchLayout layout = root->layoutStore().layout();
        layout.panel.clear();
        root->layoutStore().replace(layout);
    }

    // Types `text` at `delay` milliseconds a key while the application runs; whether xdotool
    // typed it all.
    bool typeLive(const std::string& text, int delay) {
        QProcess typist;
        typist.start(QStringLiteral("sh"),
                     {QStringLiteral("-c"), QString::fromStdString(client->xdotoolCommand(
                                                "type --delay " + std::to_string(delay) + " -- '" + text + "'"))});
        if (!typist.waitForStarted(5000)) return false;
        runEvents(60, [&] { return typist.state() == QProcess::NotRunning; });
        return typist.exitStatus() == QProcess::NormalExit && typist.exitCode() == 0;
    }
    // The text of the first shown field of that name; empty when none shows.
    std::string fieldText(const char* name) {
        const std::vector<QQuickItem*> found = shown(QString::fromLatin1(name));
        return found.empty() ? std::string() : found.front()->property("text").toString().toStdString();
    }
    // The notch's window as drawn, kept as `name`.png under NIMBRIL_TEST_PICTURES when that is set.
    void picture(const std::string& name) {
        const char* folder = std::getenv("NIMBRIL_TEST_PICTURES");
        if (!folder || !*folder) return;
        runEvents(0.6);
        site().panel().grabWindow().save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
    }
    LayoutEditorModel* editor() { return qobject_cast<LayoutEditorModel*>(site().viewModel().editor()); }
    EditorContent* content() { return editor() ? qobject_cast<EditorContent*>(editor()->content()) : nullptr; }
};

TEST_F(TypingHandoverTest, EveryKeyTypedAfterTheToggleKeyReachesTheSearchInOrder) {
    const std::string sentence = kSentence;
    ASSERT_EQ(sentence.size(), 80u);
    NotchViewModel& model = site().viewModel();
    // The default toggle key: Ctrl+Super+B.
    ASSERT_TRUE(client->xdotool("key ctrl+super+b"));
    ASSERT_TRUE(eventually([&] { return model.isExpanded() && site().panel().isKey(); }));
    runEvents(1.5);
    ASSERT_TRUE(typeLive(sentence, 5));
    EXPECT_TRUE(eventually([&] { return fieldText("searchInput") == sentence; })) << fieldText("searchInput");
    EXPECT_EQ(model.searchQuery().toStdString(), sentence);
    EXPECT_EQ(model.pendingSearch().toStdString(), "");
    picture("typing-handover-search");
}

// Typed the moment the panel opens, while it is still growing.
TEST_F(TypingHandoverTest, EveryKeyTypedAsThePanelOpensReachesTheSearchInOrder) {
    const std::string sentence = kSentence;
    NotchViewModel& model = site().viewModel();
    root->notches()->activeController()->toggle();
    ASSERT_TRUE(eventually([&] { return model.isExpanded() && site().panel().isActive(); }));
    ASSERT_TRUE(typeLive(sentence, 5));
    EXPECT_TRUE(eventually([&] { return fieldText("searchInput") == sentence; })) << fieldText("searchInput");
    EXPECT_EQ(model.searchQuery().toStdString(), sentence);
}

TEST_F(TypingHandoverTest, EveryKeyTypedIntoTheEditorReachesItsAddFieldInOrder) {
    const std::string sentence = kSentence;
    root->notches()->activeController()->toggle();
    ASSERT_TRUE(eventually([&] { return site().viewModel().isExpanded() && site().panel().isActive(); }));
    runEvents(1.2);
    ASSERT_TRUE(client->xdotool("key ctrl+e"));
    ASSERT_TRUE(eventually([&] { return content() != nullptr && !shown(QStringLiteral("editorDock")).empty(); }));
    runEvents(1.2);
    ASSERT_TRUE(typeLive(sentence, 5));
    EXPECT_TRUE(eventually([&] { return fieldText("dockSearchInput") == sentence; })) << fieldText("dockSearchInput");
    EXPECT_EQ(content()->addQuery().toStdString(), sentence);
    site().controller().finishEditing(false);
}

// An 81-character query that matches nothing: the line that says so wraps inside the page, in the
// search and in the editor's Add field, never running past the notch's edge.
TEST_F(TypingHandoverTest, TheNoMatchLineOfALongQueryStaysInsideThePage) {
    const std::string query = "zqxv wplokij wertzq qazwsx edcrfv tgbyhn ujmikol pzaqxsw cdevfr bgtnhy mjukio lpz";
    ASSERT_EQ(query.size(), 81u);
    const auto inside = [&](const char* lineName, const char* pageName) {
        const std::vector<QQuickItem*> lines = shown(QString::fromLatin1(lineName));
        const std::vector<QQuickItem*> pages = shown(QString::fromLatin1(pageName));
        if (lines.empty() || pages.empty()) return false;
        QQuickItem* line = lines.front();
        const QRectF drawn = line->mapRectToScene(QRectF(0, 0, line->width(), line->height()));
        const QRectF page =
            pages.front()->mapRectToScene(QRectF(0, 0, pages.front()->width(), pages.front()->height()));
        const QRectF text = line->mapRectToScene(
            QRectF(0, 0, line->property("contentWidth").toReal(), line->property("contentHeight").toReal()));
        return line->property("lineCount").toInt() > 1 && page.contains(drawn) && page.contains(text);
    };
    NotchViewModel& model = site().viewModel();
    root->notches()->activeController()->toggle();
    ASSERT_TRUE(eventually([&] { return model.isExpanded() && site().panel().isActive(); }));
    runEvents(0.5);
    ASSERT_TRUE(client->xdotool("type --delay 2 '" + query + "'"));
    ASSERT_TRUE(eventually([&] { return model.searchQuery().toStdString() == query; }));
    EXPECT_TRUE(eventually([&] { return inside("searchNoMatch", "panelPage"); }));
    picture("no-match-search");

    ASSERT_TRUE(client->xdotool("key Escape"));
    ASSERT_TRUE(eventually([&] { return model.openToolID().isEmpty(); }));
    ASSERT_TRUE(client->xdotool("key ctrl+e"));
    ASSERT_TRUE(eventually([&] { return content() != nullptr && !shown(QStringLiteral("editorDock")).empty(); }));
    runEvents(1.2);
    ASSERT_TRUE(client->xdotool("type --delay 2 '" + query + "'"));
    ASSERT_TRUE(eventually([&] { return content()->addQuery().toStdString() == query; }));
    EXPECT_TRUE(eventually([&] { return inside("dockNoMatch", "editorDock"); }));
    picture("no-match-dock");
    site().controller().finishEditing(false);
}

}  // namespace typing_handover_xvfb_test
}  // namespace nimbril::testing
