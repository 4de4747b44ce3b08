#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <memory>

#include "app/platform/accessibility/reduce_motion_setting.h"
#include "app/platform/clock.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/downloads/fake_downloader.h"
#include "app/platform/files/file_reader.h"
#include "app/platform/pasteboard/pasteboard.h"
#include "app/render/artwork_cache.h"
#include "app/render/components/file_drag_backend.h"
#include "app/render/components/link_opener.h"

namespace nimbril::testing {

// The fakes behind the QML module's services in every view test; view_test_main.cpp starts
// the module with them.
struct ViewServices {
    FakeReduceMotionSetting reduceMotion;
    FakeDownloader downloader;
    FakeFileReader files;
    ArtworkCache artwork{downloader, files};
    // Live texts tick only when a test moves this clock through the scheduler.
    ManualClock clock{1781000000};  // 2026-06-09 10:13:20 UTC
    ManualScheduler scheduler{clock};
    RecordingLinkOpener links;
    // Drags of held files end as this says; nothing reaches the desktop.
    ScriptedFileDragBackend fileDrags;
    MemoryPasteboard pasteboard;
};
ViewServices& viewServices();

// One QML component in an offscreen window of the software renderer, at scale 1 or 2: load
// it with properties, then read back pixels and the geometry of items found by objectName,
// and drive it with the pointer and keys. Coordinates are logical (points) throughout.
class ViewHarness {
public:
    // `background` fills the window behind the component: the notch's black by default.
    explicit ViewHarness(int scale = 1, QColor background = Qt::black);
    ~ViewHarness();
    ViewHarness(const ViewHarness&) = delete;
    ViewHarness& operator=(const ViewHarness&) = delete;

    // Loads a QML document (its text; "import QtQuick" and "import Nimbril" are there already)
    // with `properties` as initial properties, `margin` points in from the window's edges.
    // False when it does not load; errors() tells why.
    bool load(const QString& document, const QVariantMap& properties = {}, double margin = 16);
    QString errors() const { return m_errors; }

    QQuickWindow& window() { return *m_window; }
    QQmlEngine& engine() { return *m_engine; }
    QQuickItem* root() const { return m_root; }
    // The first item below the root (or the root) with this objectName; null when none.
    QQuickItem* item(const QString& objectName) const;
    // Every item below the root (and the root) with this objectName, in item-tree order,
    // including items a Repeater made.
    QList<QQuickItem*> items(const QString& objectName) const;
    // The item's rectangle in window coordinates; an empty rectangle when there is no such item.
    QRectF geometry(const QString& objectName) const;
    // Where the root's own point lies in the window.
    QPointF origin() const;
    // The texts of the notch tooltips showing now; they are drawn in the window's overlay,
    // outside the root.
    QStringList shownTips() const;

    // The window as drawn now, after pending polish and layout, at the window's scale.
    QImage grab();
    // The colour at a logical point of the window (the centre of the device pixel under it).
    QColor colorAt(QPointF point);
    // The colour at a point given in the root's own coordinates.
    QColor colorAtRoot(QPointF point) { return colorAt(origin() + point); }

    void hover(QPointF point);
    void click(QPointF point, Qt::MouseButton button = Qt::LeftButton);
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Lets the event loop and the animations run for `milliseconds`.
    static void wait(int milliseconds);

private:
    void saveSnapshot(const QImage& image);

    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QQuickItem* m_root = nullptr;
    QString m_errors;
    QImage m_lastGrab;
    int m_snapshots = 0;
};

// `top` drawn over an opaque `bottom`, as the renderer composes it.
QColor over(QColor top, QColor bottom);

// Whether two colours agree within `tolerance` (0 to 255) in each of red, green, blue and alpha.
::testing::AssertionResult colorNear(const QColor& actual, const QColor& expected, int tolerance = 10);

}  // namespace nimbril::testing
