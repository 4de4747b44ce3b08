#pragma once

// The running application for a test: the composition root over the application's own Linux
// platform on the tests' X server, its folders in a temporary place, started without the runtime
// or the first run unless a test asks for them, with its notches installed. A view's fault that Qt
// logs while the application runs or goes (a TypeError, a binding loop) fails the test.

#include <cstdlib>

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QPointF>
#include <QPointer>
#include <QProcess>
#include <QQuickItem>
#include <QRectF>
#include <QScreen>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app/app_root.h"
#include "app/app/linux_platform.h"
#include "app/notch/notch_panel.h"
#include "app/notch/qt_notch_sites.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "tests/platform/x11/qt_on_xvfb.h"
#include "tests/platform/x11/x11_test_client.h"
#include "tests/support/qml_faults.h"
#include "tests/support/qt_event_loop.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {

class RunningAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(useOwnFolders());
        ASSERT_NO_FATAL_FAILURE(startRoot());
    }
    // The open windows' engines go at the next turn of the event loop, after the root.
    void TearDown() override {
        root.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        real.reset();
        EXPECT_EQ(qmlFaults.text(), "") << "the views reported faults";
    }

    void useOwnFolders() {
        display = qtOnXvfb();
        ASSERT_FALSE(display.empty()) << "Xvfb did not start";
        ::setenv("NIMBRIL_SUPPORT_DIR", (temp / "support").c_str(), 1);
        ::setenv("HOME", (temp / "home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (temp / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (temp / "data").c_str(), 1);
    }
    // Another client of the server, for the pointer and the keyboard (xdotool) and its own windows.
    void connectClient() {
        client = std::make_unique<X11TestClient>(display);
        ASSERT_TRUE(client->connected());
    }
    // Puts `text` on the server's clipboard as another program does: xclip takes the selection and
    // serves it from the background until another owner takes it.
    static void ownClipboard(const std::string& text) {
        QProcess xclip;
        xclip.start("xclip", {"-selection", "clipboard"});
        ASSERT_TRUE(xclip.waitForStarted());
        xclip.write(QByteArray::fromStdString(text));
        xclip.closeWriteChannel();
        ASSERT_TRUE(runEvents(20, [&] { return xclip.state() == QProcess::NotRunning; }));
    }
    // The application's own platform, its secrets kept in memory; only while no root is running.
    AppRoot::Platform ownPlatform() {
        real = std::make_unique<LinuxPlatform>();
        AppRoot::Platform faces = real->platform("1.0.0");
        faces.secrets = std::make_shared<MemorySecretsStore>();
        return faces;
    }
    // A test that starts the application again calls this after the last root has gone.
    void startRoot(const LaunchOptions& options = {.noRuntime = true, .skipOnboarding = true}) {
        startRoot(ownPlatform(), options);
    }
    void startRoot(AppRoot::Platform faces,
                   const LaunchOptions& options = {.noRuntime = true, .skipOnboarding = true}) {
        root = std::make_unique<AppRoot>(std::move(faces));
        root->start(options);
        ASSERT_TRUE(runEvents(20, [&] { return !root->notchSites()->installed().empty(); }));
    }
    // Until the first notch's panel is on the screen, for a test that points at it.
    void waitForPanel() {
        ASSERT_TRUE(runEvents(20, [&] {
            const auto& installed = root->notchSites()->installed();
            return !installed.empty() && installed.front()->panel().isExposed();
        }));
    }
    // For a test whose root runs the runtime: its processes end before the root goes.
    void stopRoot() {
        if (!root) return;
        bool stopped = false;
        root->stop([&] { stopped = true; });
        runEvents(10, [&] { return stopped; });
    }

    QtNotchSite& site() { return *root->notchSites()->installed().front(); }
    static bool eventually(const std::function<bool()>& condition) { return runEvents(20, condition); }
    // The shown items of the first notch's view (or of the tree under `top`) with this objectName,
    // in item-tree order.
    std::vector<QQuickItem*> shown(const QString& name, QQuickItem* top = nullptr) {
        std::vector<QQuickItem*> found;
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            if (!item || !item->isVisible()) return;
            if (item->objectName() == name) found.push_back(item);
            for (QQuickItem* child : item->childItems()) walk(child);
        };
        walk(top ? top : site().panel().view());
        return found;
    }
    // Moves the server's pointer onto the middle of `item`, or of its rectangle (item
    // coordinates) when given, and clicks there when asked. The pointer jumps there (a warp).
    bool pointAt(QQuickItem* item, bool click, QRectF area = {}) {
        const std::optional<QPoint> at = restingPoint(item, area);
        return at && client->xdotool("mousemove " + std::to_string(at->x()) + " " + std::to_string(at->y()) +
                                     (click ? " click 1" : ""));
    }
    // The same, moving the pointer from where it is as a person's mouse does (a relative move,
    // which the application hears from the device).
    bool moveOnto(QQuickItem* item, bool click, QRectF area = {}) {
        const std::optional<QPoint> at = restingPoint(item, area);
        if (!at) return false;
        const QPoint by = *at - QCursor::pos();
        return client->xdotool("mousemove_relative -- " + std::to_string(by.x()) + " " + std::to_string(by.y()) +
                               (click ? " click 1" : ""));
    }
    // Where on the screen the middle of `item` (or of `area` in it) rests.
    std::optional<QPoint> restingPoint(QQuickItem* item, QRectF area) {
        if (!item) return std::nullopt;
        if (area.isNull()) area = QRectF(0, 0, item->width(), item->height());
        // The panel's content moves while the notch opens and pages arrive: aim once it rests.
        QPointF scene = item->mapToScene(area.center());
        for (int tries = 0; tries < 50; ++tries) {
            runEvents(0.1);
            const QPointF now = item->mapToScene(area.center());
            if (now == scene) break;
            scene = now;
        }
        return site().panel().mapToGlobal(scene.toPoint());
    }
    // The whole screen as the server shows it, kept as `file`.png under NIMBRIL_VIEW_SNAPSHOTS
    // when that is set.
    void snapshot(const std::string& file) {
        const char* folder = std::getenv("NIMBRIL_VIEW_SNAPSHOTS");
        if (!folder || !*folder) return;
        runEvents(1.0);
        // The root window as the server holds it, through the application's own connection, so
        // that no image tool needs to be installed.
        QScreen* screen = QGuiApplication::primaryScreen();
        ASSERT_NE(screen, nullptr);
        const QString path = QString::fromStdString(std::string(folder) + "/" + file + ".png");
        EXPECT_TRUE(screen->grabWindow(0).save(path)) << path.toStdString();
    }

    QmlFaults qmlFaults;
    TempFolder temp;
    std::string display;
    std::unique_ptr<X11TestClient> client;
    std::unique_ptr<LinuxPlatform> real;
    std::unique_ptr<AppRoot> root;
};

// The item `look` finds once it stays put on the screen: under load a stage may still be settling
// (the notch growing, cards pushing in, views made again), so one that has gone is looked for
// again. None when nothing is found.
inline QQuickItem* settledItem(const std::function<QQuickItem*()>& look, double seconds = 10) {
    QPointer<QQuickItem> found;
    if (!runEvents(seconds, [&] { return (found = look()); })) return nullptr;
    QPointF was(-1, -1);
    runEvents(seconds, [&] {
        if (!found) found = look();
        if (!found) return false;
        const QPointF now = found->mapToGlobal(QPointF(0, 0));
        const bool still = now == was;
        was = now;
        if (!still) runEvents(0.2);
        return still;
    });
    return found;
}

}  // namespace nimbril::testing
