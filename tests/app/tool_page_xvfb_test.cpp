// A tool's page in the running application on an X server of the test's own: opened in the
// notch, typed into through the server, answered with blocks drawn on the page.

#include "tests/app/notch_desktop_fixture.h"

#include "app/notch/notch_panel.h"
#include "app/notch/notch_view_model.h"
#include "app/notch/open_panel/open_panel_presenter.h"
#include "app/sources/source_host.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <functional>
#include <string>

namespace nimbril::testing {
namespace {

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
};

TEST_F(ToolPageTest, TheJSONToolOpensOnItsPageAndDrawsItsAnswer) {
    ASSERT_TRUE(startRoot({.noRuntime = true, .skipOnboarding = true}));
    coordinator().activeController()->toggle();
    ASSERT_TRUE(eventually([&] { return site().viewModel().isExpanded() && site().panel().isActive(); }));
    site().viewModel().openTool(QStringLiteral("tool.json"));
    ASSERT_TRUE(eventually([&] { return find("toolPage") != nullptr; })) << "the page, not a stand-in";
    EXPECT_EQ(find("pageStandIn"), nullptr);

    // A live tool runs once when its page shows, and again for what an opener hands it.
    root->sourceHost().openTool("tool.json", ToolInput::text("{\"name\":\"nimbril\",\"tags\":[1,2]}"));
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
    root->sourceHost().openTool("tool.json", ToolInput::text("[1,2]"));
    ASSERT_TRUE(eventually([&] {
        QQuickItem* field = find("field_input");
        return field && field->property("text").toString() == QStringLiteral("[1,2]");
    })) << "the opener's text reaches the session and its first code field";
}

}  // namespace
}  // namespace nimbril::testing
