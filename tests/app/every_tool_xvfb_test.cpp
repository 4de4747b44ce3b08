// Every registered tool in the running application, on its own Linux platform with the runtime
// and the shipped extensions, on an X server of the test's own: each opens on its page from a
// word of the tray and from a search result, both pressed by the server's pointer; the npm
// tool's answer is drawn and a copy from its page reaches the server's clipboard.

#include "app/layout/layout_store.h"
#include "app/notch/notch_coordinator.h"
#include "app/notch/notch_panel.h"
#include "app/notch/notch_window_controller.h"
#include "app/notch/qt_notch_sites.h"
#include "app/render/tool_page/tool_page_model.h"
#include "app/runtime/extension_host.h"
#include "app/tools/tool_registry.h"
#include "tests/app/running_app_fixture.h"
#include "tests/support/qt_event_loop.h"

#include <QProcess>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace nimbril::testing {
namespace every_tool_xvfb_test {

constexpr const char* kLookup = "dev.nimbril.npm/lookup";

class EveryToolOnLinuxTest : public RunningAppTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(useOwnFolders());
        ASSERT_NO_FATAL_FAILURE(connectClient());
        // With the runtime: the shipped npm extension's tool joins the registry.
        ASSERT_NO_FATAL_FAILURE(startRoot({.skipOnboarding = true}));
        ASSERT_NO_FATAL_FAILURE(waitForPanel());
        ASSERT_TRUE(runEvents(30, [&] { return root->tools().tool(kLookup) != nullptr; }))
            << root->extensionHost().runtimeError().value_or("no runtime error");
    }
    void TearDown() override {
        stopRoot();
        RunningAppTest::TearDown();
    }

    NotchViewModel& model() { return site().viewModel(); }

    // The search row titled `title` that is a tool's, not a card's.
    QQuickItem* searchRow(const QString& title) {
        for (QQuickItem* background : shown(QStringLiteral("searchRowBackground"))) {
            const QVariantMap entry = background->parentItem()->property("entry").toMap();
            if (entry.value(QStringLiteral("title")).toString() == title &&
                !entry.value(QStringLiteral("isCard")).toBool())
                return background;
        }
        return nullptr;
    }
    // The page's model when the tool page shows `id` and no stand-in is drawn.
    ToolPageModel* pageOf(const std::string& id) {
        if (!shown(QStringLiteral("pageStandIn")).empty()) return nullptr;
        const auto pages = shown(QStringLiteral("toolPage"));
        if (pages.size() != 1) return nullptr;
        auto* page = qobject_cast<ToolPageModel*>(pages.front()->property("model").value<QObject*>());
        return page && page->hasTool() && page->toolID().toStdString() == id ? page : nullptr;
    }
    // Moves the server's pointer onto the middle of `item` once it rests, and clicks there.
    bool click(QQuickItem* item) { return pointAt(item, true); }
    bool openPanel() {
        if (!model().isExpanded()) root->notches()->activeController()->toggle();
        return eventually([&] { return model().isExpanded() && site().panel().isActive(); });
    }
    // The panel's home, with only `id` in the tray.
    bool home(const std::string& id) {
        NotchLayout layout = root->layoutStore().layout();
        layout.tools = {id};
        root->layoutStore().replace(layout);
        model().closeTool();
        return openPanel() && eventually([&] { return model().openToolID().isEmpty(); });
    }
    void screenshot(const std::string& name) { snapshot("every-tool-" + name); }
    // The server's clipboard as another client reads it.
    std::string clipboardOnServer() {
        QProcess xclip;
        xclip.start("xclip", {"-display", QString::fromStdString(display), "-selection", "clipboard", "-o"});
        if (!xclip.waitForStarted()) return "<xclip did not start>";
        // The application serves its clipboard from this event loop.
        runEvents(10, [&] { return xclip.state() == QProcess::NotRunning; });
        return xclip.readAllStandardOutput().toStdString();
    }
};

TEST_F(EveryToolOnLinuxTest, EachToolOpensOnItsPageFromTheTrayAndFromASearchResult) {
    const std::vector<ToolDescriptor> tools = root->tools().descriptors();
    ASSERT_GE(tools.size(), 20u);
    bool lookupSeen = false;
    for (const ToolDescriptor& tool : tools) {
        SCOPED_TRACE(tool.id);
        lookupSeen = lookupSeen || tool.id == kLookup;
        const QString title = QString::fromStdString(tool.title);

        // The tray's only word.
        ASSERT_TRUE(home(tool.id));
        ASSERT_TRUE(eventually([&] {
            const auto words = shown(QStringLiteral("trayTool"));
            return words.size() == 1 && words.front()->property("title").toString() == title;
        })) << "the tray shows the tool's word";
        ASSERT_TRUE(click(shown(QStringLiteral("trayTool")).front()));
        EXPECT_TRUE(eventually([&] { return pageOf(tool.id) != nullptr; }))
            << "from the tray: the page is " << model().openToolID().toStdString();

        // A search for its title, and a click on its row.
        model().closeTool();
        ASSERT_TRUE(eventually([&] { return model().openToolID().isEmpty(); }));
        model().beginSearch(title);
        QQuickItem* row = nullptr;
        ASSERT_TRUE(eventually([&] {
            return (row = searchRow(title)) != nullptr && row->parentItem()->opacity() == 1;
        })) << "no result row titled "
            << tool.title << " for the search \"" << model().searchQuery().toStdString() << "\"";
        ASSERT_TRUE(click(row));
        EXPECT_TRUE(eventually([&] { return pageOf(tool.id) != nullptr; }))
            << "from the search: the page is " << model().openToolID().toStdString();
        if (tool.id == "tool.json" || tool.id == kLookup || tool.id == "tool.mirror") {
            std::string name = tool.id;
            std::replace(name.begin(), name.end(), '/', '-');
            screenshot(name);
        }
    }
    EXPECT_TRUE(lookupSeen) << "the shipped npm tool is registered";
}

// The npm tool runs through the runtime from its page's primary button; offline or not, a name npm
// cannot hold is answered without asking the registry, and the page's copy (what a copy glyph
// asks) reaches the server's clipboard through the application's pasteboard.
TEST_F(EveryToolOnLinuxTest, TheNpmToolRunsAndItsCopyReachesTheServersClipboard) {
    ASSERT_TRUE(openPanel());
    root->notches()->withActiveController(
        [](NotchWindowController& notch) { notch.openTool(kLookup, ToolInput::text("not a name!")); });
    ToolPageModel* page = nullptr;
    ASSERT_TRUE(eventually([&] { return (page = pageOf(kLookup)) != nullptr; }));
    ASSERT_TRUE(eventually([&] { return !shown(QStringLiteral("toolButton")).empty(); }));
    ASSERT_TRUE(click(shown(QStringLiteral("toolButton")).front()));
    ASSERT_TRUE(runEvents(30, [&] { return !page->running() && !shown(QStringLiteral("toolBlock_text")).empty(); }))
        << shown(QStringLiteral("toolBlock_status")).size() << " status lines";
    const QVariantMap status = shown(QStringLiteral("toolBlock_status")).front()->property("block").toMap();
    EXPECT_EQ(status.value(QStringLiteral("text")).toString().toStdString(), "No package named “not a name!”");
    const QString answer = shown(QStringLiteral("toolBlock_text"))
                               .front()
                               ->property("block")
                               .toMap()
                               .value(QStringLiteral("text"))
                               .toString();
    EXPECT_EQ(answer.toStdString(), "Check the spelling. Names are exact, like react or @types/node.");
    screenshot("npm-answered");

    page->copy(answer, false);
    EXPECT_EQ(clipboardOnServer(), answer.toStdString());
}

}  // namespace every_tool_xvfb_test
}  // namespace nimbril::testing
