// The tool tray and the all-tools grid in the running application, on its own Linux platform and
// an X server of the test's own: the pointer (xdotool) presses the tray's words and the grid's
// cells, the keyboard steps through the tray's stops and types into the grid's field, and keeping a
// tool reaches the layout file on disk.

#include "app/layout/layout_store.h"
#include "app/notch/notch_coordinator.h"
#include "app/notch/notch_data.h"
#include "app/notch/notch_panel.h"
#include "app/notch/notch_window_controller.h"
#include "app/notch/open_panel/tool_tray.h"
#include "app/notch/qt_notch_sites.h"
#include "app/tools/builtin_tools.h"
#include "tests/app/running_app_fixture.h"
#include "tests/support/qt_event_loop.h"

#include <QQuickItem>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <functional>

namespace nimbril::testing {
namespace tool_tray_xvfb_test {

class ToolTrayOnLinuxTest : public RunningAppTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(useOwnFolders());
        ASSERT_NO_FATAL_FAILURE(connectClient());
        ASSERT_NO_FATAL_FAILURE(startRoot());
        ASSERT_NO_FATAL_FAILURE(waitForPanel());
    }

    NotchViewModel& model() { return site().viewModel(); }

    void keep(std::vector<std::string> tools) {
        NotchLayout layout = root->layoutStore().layout();
        layout.tools = std::move(tools);
        root->layoutStore().replace(layout);
    }
    bool openWithKeyboard() {
        root->notches()->activeController()->toggle();
        return eventually([&] { return model().isExpanded() && site().panel().isActive(); });
    }

    std::vector<std::string> words() {
        std::vector<std::string> titles;
        for (QQuickItem* word : shown(QStringLiteral("trayTool")))
            titles.push_back(word->property("title").toString().toStdString());
        return titles;
    }
    QQuickItem* cell(const QString& title) {
        for (QQuickItem* item : shown(QStringLiteral("allToolsCell")))
            if (item->property("tool").toMap().value("title").toString() == title) return item;
        return nullptr;
    }
    // The whole screen as the server shows it, kept under NIMBRIL_VIEW_SNAPSHOTS when that is set.
    void screenshot(const std::string& name) { snapshot("tray-" + name); }
    nlohmann::json layoutOnDisk() {
        std::ifstream file(temp / "support" / "layout.json");
        return nlohmann::json::parse(file, nullptr, false);
    }
};

TEST_F(ToolTrayOnLinuxTest, TheWordsAreTheKeptToolsThatFitAndTheArrowKeysStepThroughTheSameStops) {
    // Every tool kept: the tray shows what fits the label font's 436 points, then All Tools.
    std::vector<std::string> all;
    for (const ToolDescriptor& tool : BuiltinTools::descriptors()) all.push_back(tool.id);
    keep(all);
    const std::vector<ToolDescriptor> fitting =
        ToolTray::visible(root->notchData().trayTools(), root->notchData().trayTitleWidth);
    ASSERT_GE(fitting.size(), 3u);
    ASSERT_LT(fitting.size(), all.size()) << "not every tool fits";
    std::vector<std::string> titles;
    for (const ToolDescriptor& tool : fitting) titles.push_back(tool.title);

    ASSERT_TRUE(openWithKeyboard());
    ASSERT_TRUE(eventually([&] { return words() == titles; })) << "the tray shows " << words().size() << " words";
    ASSERT_EQ(shown(QStringLiteral("allTools")).size(), 1u) << "some kept tools do not fit";
    screenshot("every-tool-kept");

    // Down from a panel without cards lands on the first word; Right walks the words, then All
    // Tools, and stops there.
    ASSERT_TRUE(client->xdotool("key Down"));
    ASSERT_TRUE(eventually([&] { return model().selectedToolID().toStdString() == fitting.front().id; }))
        << model().selectedToolID().toStdString();
    std::vector<std::string> stops{model().selectedToolID().toStdString()};
    for (std::size_t i = 0; i < fitting.size() + 1; ++i) {
        ASSERT_TRUE(client->xdotool("key Right"));
        runEvents(0.2);
        if (model().selectedToolID().toStdString() != stops.back())
            stops.push_back(model().selectedToolID().toStdString());
    }
    std::vector<std::string> expected;
    for (const ToolDescriptor& tool : fitting) expected.push_back(tool.id);
    expected.emplace_back("nimbril.all-tools");
    EXPECT_EQ(stops, expected);
    screenshot("all-tools-selected");
    ASSERT_TRUE(client->xdotool("key Return"));
    EXPECT_TRUE(eventually([&] { return model().openToolID() == QStringLiteral("nimbril.all-tools"); }))
        << model().openToolID().toStdString();
}

TEST_F(ToolTrayOnLinuxTest, TheGridFindsOpensAndKeepsAToolAndTheLayoutFileFollows) {
    keep({"tool.json", "tool.qr"});
    ASSERT_TRUE(openWithKeyboard());
    ASSERT_TRUE(eventually([&] { return words().size() == 2; })) << words().size() << " words";

    // A word opens its tool.
    ASSERT_TRUE(pointAt(shown(QStringLiteral("trayTool")).at(1), true));
    ASSERT_TRUE(eventually([&] { return model().openToolID() == QStringLiteral("tool.qr"); }))
        << model().openToolID().toStdString();
    model().closeTool();

    // All Tools opens the grid, which takes the keyboard and puts it in its field.
    ASSERT_TRUE(eventually([&] { return shown(QStringLiteral("allTools")).size() == 1; }));
    ASSERT_TRUE(pointAt(shown(QStringLiteral("allTools")).front(), true));
    ASSERT_TRUE(eventually([&] { return model().openToolID() == QStringLiteral("nimbril.all-tools"); }));
    ASSERT_TRUE(eventually([&] {
        const auto fields = shown(QStringLiteral("allToolsField"));
        return !fields.empty() && fields.front()->hasActiveFocus() && site().panel().isActive();
    })) << "the field takes focus";
    EXPECT_EQ(shown(QStringLiteral("allToolsCell")).size(), BuiltinTools::descriptors().size());
    screenshot("grid");

    ASSERT_TRUE(client->xdotool("type --delay 30 sha"));
    ASSERT_TRUE(eventually([&] { return model().allToolsQuery() == QStringLiteral("sha"); }))
        << model().allToolsQuery().toStdString();
    ASSERT_TRUE(eventually([&] { return shown(QStringLiteral("allToolsCell")).size() == 1 && cell("Hash"); }));

    // Hovering the cell shows its round button; pressing it keeps the tool at the tray's end.
    QQuickItem* hash = cell(QStringLiteral("Hash"));
    ASSERT_TRUE(pointAt(hash, false));
    ASSERT_TRUE(eventually([&] { return !shown(QStringLiteral("keepButton")).empty(); }));
    screenshot("grid-filtered");
    ASSERT_TRUE(pointAt(shown(QStringLiteral("keepButton")).front(), true));
    ASSERT_TRUE(eventually([&] { return root->layoutStore().layout().tools.size() == 3; }));
    EXPECT_EQ(root->layoutStore().layout().tools, (std::vector<std::string>{"tool.json", "tool.qr", "tool.hash"}));
    EXPECT_EQ(layoutOnDisk().value("tools", nlohmann::json()), nlohmann::json({"tool.json", "tool.qr", "tool.hash"}));
    EXPECT_EQ(model().openToolID(), QStringLiteral("nimbril.all-tools")) << "keeping opens nothing";

    // Return opens the first listed tool; Back finds the query again.
    ASSERT_TRUE(client->xdotool("key Return"));
    ASSERT_TRUE(eventually([&] { return model().openToolID() == QStringLiteral("tool.hash"); }))
        << model().openToolID().toStdString();
    model().back();
    EXPECT_EQ(model().openToolID(), QStringLiteral("nimbril.all-tools"));
    EXPECT_EQ(model().allToolsQuery(), QStringLiteral("sha"));
}

}  // namespace tool_tray_xvfb_test
}  // namespace nimbril::testing
