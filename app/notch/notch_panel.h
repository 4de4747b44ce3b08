#pragma once

#include "app/notch/notch_shape.h"
#include "app/notch/notch_window_ports.h"
#include "app/notch/scroll_event.h"
#include "app/platform/x11/shape_writer.h"

#include <QPainterPath>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QRegion>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QQmlEngine;

namespace nimbril {

class FocusKeeper;
class NotchViewModel;

// The window of one notch on X11: placed by us at the screen's fixed notch frame above every
// window, painting only the notch's outline (the shape's bounding region; without a compositor
// anything outside it would show black) and taking clicks only there while the notch is
// interactive. It takes the keyboard only while allowed, and hands it back to the person's
// window whenever it gives it up.
class NotchPanel final : public QQuickWindow, public NotchPanelPort {
    Q_OBJECT
    // Where the outline is drawn, in the window's own coordinates, and its radii.
    Q_PROPERTY(QRectF outlineRect READ outlineRect NOTIFY outlineChanged)
    Q_PROPERTY(double topRadius READ topRadius NOTIFY outlineChanged)
    Q_PROPERTY(double bottomRadius READ bottomRadius NOTIFY outlineChanged)

public:
    struct Services {
        FocusKeeper& focus;
        QQmlEngine& engine;
        // Device pixels per point.
        double ratio = 1.0;
    };

    // `view` is the QML file that fills the window; it gets `model`, `panel` and `viewProperties`.
    NotchPanel(NotchViewModel& model, Services services, const QUrl& view, const QVariantMap& viewProperties = {});
    ~NotchPanel() override;

    Rect frame() const override { return m_frame; }
    // Whether the onboarding's glow shows around the outline; told by outlineChanged.
    bool glows() const { return m_glows; }
    void setFrame(const Rect& frame) override;
    bool isVisible() const override { return m_orderedIn; }
    bool ignoresMouseEvents() const override { return m_ignoresMouse; }
    void setIgnoresMouseEvents(bool ignores) override;
    bool clipsInputToOutline() const override { return m_shapes != nullptr; }
    void setAllowsKey(bool allows) override;
    bool allowsKey() const { return m_allowsKey; }
    bool isKey() const override { return m_isKey; }
    void makeKey() override;
    void resignKey() override;
    // Whether the notch is ordered in: while the session is locked it is, but its window is not shown.
    bool isOrderedIn() const { return m_orderedIn; }
    void orderFront() override;
    void orderOut() override;
    // While the session is locked the window stays unmapped, whatever the notch asks; unlocking
    // shows it again when it is ordered in.
    void setSessionLocked(bool locked);
    // One of the application's menus opened (true) or closed (false). A menu takes the keyboard
    // while it is open; a notch that had it takes it again once the menu has closed.
    void setMenuOpen(bool open);
    // Restacks the window just above the highest window the window manager placed over its
    // frame, if there is one; never above a window placed by its own program (a screen
    // locker, another program's menu).
    void riseAboveCoveringWindows();
    void setHiddenFromCapture(bool hidden) override { m_hiddenFromCapture = hidden; }
    bool hiddenFromCapture() const { return m_hiddenFromCapture; }

    QRectF outlineRect() const { return m_outlineRect; }
    double topRadius() const { return m_outline.topRadius; }
    double bottomRadius() const { return m_outline.bottomRadius; }
    // Where the view draws the outline in this frame (window coordinates) and its radii, told at
    // every step of its motion: the window shows there as well as where the outline is heading.
    Q_INVOKABLE void setDrawnOutline(const QRectF& rect, double topRadius, double bottomRadius);
    // Where the last frame put on the screen drew the outline (window coordinates), which the
    // window's shape follows without a compositor; empty before the first frame.
    QRectF renderedRect() const { return m_rendered ? m_renderedRect : QRectF(); }
    // Where the onboarding's glow, and the outline where the view has not drawn it yet, leave the
    // desktop as it is (device pixels of the root): without a compositor both show a picture of
    // the desktop, which no longer shows what lies there.
    void setGlowGivesWay(const QRegion& area);
    // Where the window shows on the screen, in device pixels of the root.
    QRegion shownArea() const;
    // Whether a press at `p` (global points) lands on this notch rather than passing through.
    bool takesPressAt(Point p) const;
    // Whether a text field of the view holds the keyboard focus.
    bool textFieldHasFocus() const;
    // The view loaded into the window; null when it did not load.
    QQuickItem* view() const { return m_view; }

    // A left press inside the window, before the view gets it.
    std::function<void()> onPressed = [] {};
    // A scroll over the window, before the view gets it.
    std::function<void(const ScrollEvent&)> onScrolled = [](const ScrollEvent&) {};
    // A key while the window has the keyboard; true when it was taken.
    std::function<bool(const QKeyEvent&)> onKey = [](const QKeyEvent&) { return false; };
    // A drag from any application entered or moved over the window: where (global points) and
    // the addresses it carries, as read when it entered; the view's drop targets get it after.
    std::function<void(Point, const std::vector<std::string>&)> onFileDrag = [](Point,
                                                                                const std::vector<std::string>&) {};
    // That drag left the window.
    std::function<void()> onFileDragLeft = [] {};
    // The pointer came onto the window or moved over it, however it got there (a warp too).
    std::function<void()> onPointerOver = [] {};

signals:
    void outlineChanged();
    // Where the window shows changed (shownArea).
    void shownChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void loadView(const QUrl& view, const QVariantMap& viewProperties);
    void updateOutline();
    void frameRendered();
    void writeShapes();
    // The window's pixels put in it again at once: without a compositor a window that moved
    // shows only what the server kept of them.
    void putFrameAgain();
    QPainterPath outlinePath() const;

    NotchViewModel& m_model;
    Services m_services;
    Rect m_frame;
    // The window's input is its outline, so it takes clicks wherever the notch is drawn from the start.
    bool m_ignoresMouse = false;
    bool m_orderedIn = false;
    bool m_sessionLocked = false;
    bool m_allowsKey = false;
    bool m_isKey = false;
    bool m_keyBeforeMenu = false;
    bool m_hiddenFromCapture = false;
    QRectF m_outlineRect;
    NotchShape m_outline;
    // The onboarding's glow shows around the outline.
    bool m_glows = false;
    // The outline as the view draws it now, on its way to the one above.
    QRectF m_drawnRect;
    NotchShape m_drawnShape;
    // The outline as the last frame rendered on this thread drew it, once one has been.
    QRectF m_renderedRect;
    NotchShape m_renderedShape;
    bool m_rendered = false;
    // Whether a compositor drew the screen when the shapes were last written.
    bool m_composited = false;
    QRegion m_glowGivesWay;
    // Where the glow gives way from the next frame on, which takes some of it back.
    std::optional<QRegion> m_glowTakesBack;
    // The bounding shape last written, in the window's device pixels.
    QRegion m_shown;
    std::unique_ptr<ShapeSurface> m_surface;
    std::unique_ptr<ShapeWriter> m_shapes;
    QPointer<QQuickItem> m_view;
    // The addresses of the drag over the window, read from its source once when it entered.
    std::vector<std::string> m_dragItems;
};

}  // namespace nimbril
