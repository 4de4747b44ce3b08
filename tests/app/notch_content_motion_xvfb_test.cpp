// The notch's contents as it opens and closes in the running application on the tests' X
// server: the ears blur, shrink and go while the open panel comes in blurred and small, sharpening
// and growing to its size, frame by frame as the screen shows them, without a fault from the views.

#include "app/layout/layout_store.h"
#include "app/model/stat_content.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/notch_view_model.h"
#include "app/notch/qt_notch_sites.h"
#include "tests/app/running_app_fixture.h"
#include "tests/support/qt_event_loop.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QScreen>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace nimbril::testing {
namespace notch_content_motion_xvfb_test {

class NotchContentMotionTest : public RunningAppTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(useOwnFolders());
        ASSERT_NO_FATAL_FAILURE(connectClient());
        ASSERT_TRUE(client->xdotool("mousemove 640 500"));
        ASSERT_NO_FATAL_FAILURE(startRoot());
        ASSERT_NO_FATAL_FAILURE(waitForPanel());
        // A card in the left ear and in the panel, so that the closed notch shows its ears.
        NotchLayout layout = root->layoutStore().layout();
        layout.left.push_back(EarItem{"dev.agent"});
        layout.panel.push_back(PanelItem{"dev.agent", PanelSize::Row, {}});
        root->layoutStore().setLayout(layout);
        VeskPayload payload;
        payload.id = "dev.agent/build";
        payload.seq = 1;
        payload.state = VeskState::Running;
        payload.title = "Building the checkout service";
        payload.content = StatContent{TypedValue::number(42), {}, {}, {}, {}};
        root->store().receive(VeskUpdate{payload}, VeskSource{"dev.agent", "Agent", {}, {}});
        ASSERT_TRUE(eventually([&] { return site().viewModel().presentationName() == QStringLiteral("compact"); }));
        runEvents(1.5);
    }
};

// One content's drawing in one swapped frame: how blurred (0 sharp) and at what scale.
struct Moment {
    int level;
    double scale;
};

TEST_F(NotchContentMotionTest, OpeningAndClosingBlurTheContentsInAndOutFrameByFrame) {
    NotchPanel& panel = site().panel();
    QQuickItem* view = panel.view()->findChild<QQuickItem*>(QStringLiteral("notchView"));
    ASSERT_NE(view, nullptr);
    // What each content's drawing showed in each frame swapped onto the screen, by the content.
    std::map<QQuickItem*, std::vector<Moment>> frames;
    const auto connection = QObject::connect(&panel, &QQuickWindow::frameSwapped, &panel, [&] {
        for (QQuickItem* look : view->findChildren<QQuickItem*>(QStringLiteral("blurReplace")))
            frames[look->property("source").value<QQuickItem*>()].push_back(
                {look->property("level").toInt(), look->scale()});
    });
    const char* folder = std::getenv("NIMBRIL_VIEW_SNAPSHOTS");
    // The screen at moments of the motion, as the server holds it.
    const auto shoot = [&](const std::string& name) {
        for (int moment = 0; moment < 8; ++moment) {
            if (folder && *folder)
                QGuiApplication::primaryScreen()->grabWindow(0).save(
                    QString::fromStdString(std::string(folder) + "/" + name + "-" + std::to_string(moment) + ".png"));
            runEvents(0.035);
        }
    };

    for (const bool opens : {true, false}) {
        SCOPED_TRACE(opens ? "opening" : "closing");
        frames.clear();
        QQuickItem* before = view->property("content").value<QQuickItem*>();
        ASSERT_NE(before, nullptr);
        // Up onto the notch, as a hand moves; and down again.
        ASSERT_TRUE(client->xdotool(opens ? "mousemove_relative -- 0 -494" : "mousemove_relative -- 0 494"));
        ASSERT_TRUE(eventually([&] { return site().viewModel().isExpanded() == opens; }));
        shoot(opens ? "notch-opening" : "notch-closing");
        ASSERT_TRUE(eventually([&] { return view->findChildren<QQuickItem*>(QStringLiteral("blurReplace")).empty(); }))
            << "the motion comes to rest";
        runEvents(0.2);
        QQuickItem* after = view->property("content").value<QQuickItem*>();
        ASSERT_NE(after, nullptr);
        ASSERT_NE(after, before);

        const std::vector<Moment>& goes = frames[before];
        const std::vector<Moment>& comes = frames[after];
        ASSERT_GE(goes.size(), 3u) << "what was shown went in frames";
        ASSERT_GE(comes.size(), 3u) << "what is shown now came in frames";
        EXPECT_LE(goes.front().level, 2);
        EXPECT_GE(goes.back().level, 3) << "blurred as it goes";
        EXPECT_LT(goes.back().scale, goes.front().scale) << "shrinking as it goes";
        EXPECT_GE(comes.front().level, 3) << "blurred as it comes";
        EXPECT_EQ(comes.back().level, 0) << "sharp once come";
        EXPECT_GT(comes.back().scale, comes.front().scale) << "growing to its size";
        EXPECT_DOUBLE_EQ(after->opacity(), 1);
        EXPECT_DOUBLE_EQ(after->scale(), 1);
    }
    QObject::disconnect(connection);
}

}  // namespace notch_content_motion_xvfb_test
}  // namespace nimbril::testing
