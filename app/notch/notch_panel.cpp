#include "app/notch/notch_panel.h"

#include <QDragMoveEvent>
#include <QMimeData>
#include <QUrl>

#include "app/notch/notch_outline.h"
#include "app/notch/notch_painter_path.h"
#include "app/notch/notch_view_model.h"
#include "app/notch/presentation_shape.h"
#include "app/notch/wheel_scroll.h"
#include "app/platform/log.h"
#include "app/platform/x11/focus_keeper.h"
#include "app/platform/x11/overlay_window.h"
#include "app/platform/x11/qt_pixel_region.h"
#include "app/platform/x11/x11_shape_surface.h"
#include "app/platform/x11/x11_stacking.h"

#include <QCoreApplication>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQuickItem>
#include <QThread>
#include <QWheelEvent>

#include <cmath>
#include <utility>

namespace nimbril {
namespace {

constexpr std::string_view kLogCategory = "app.nimbril.mac.notch";

int pixels(double points, double ratio) { return static_cast<int>(std::lround(points * ratio)); }

double usableRatio(double ratio) { return std::isfinite(ratio) && ratio > 0 ? ratio : 1.0; }

}  // namespace

NotchPanel::NotchPanel(NotchViewModel& model, Services services, const QUrl& view, const QVariantMap& viewProperties)
    : m_model(model), m_services(services), m_frame(model.geometry().windowFrame()) {
    m_services.ratio = usableRatio(m_services.ratio);
    const double r = m_services.ratio;
    makeOverlayWindow(*this,
                      {pixels(m_frame.x, r), pixels(m_frame.y, r), pixels(m_frame.width, r), pixels(m_frame.height, r)},
                      false);
    setTitle(QStringLiteral("Nimbril"));
    // Shapes belong to the X window: it is made now, so they are set before it is ever shown.
    create();
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        // Its shapes go with the frames they belong to (writeShapes).
        m_surface = std::make_unique<X11ShapeSurface>(*this, false);
        m_shapes = std::make_unique<ShapeWriter>(*m_surface);
    }
    connect(&m_model, &NotchViewModel::screenRectChanged, this, &NotchPanel::updateOutline);
    connect(&m_model, &NotchViewModel::presentationChanged, this, &NotchPanel::updateOutline);
    // Told between drawing a frame and putting its pixels in the window. A renderer of its own
    // thread (one the person named) is not followed: the shape then moves when the view moves.
    connect(
        this, &QQuickWindow::afterRendering, this,
        [this] {
            if (QThread::currentThread() == thread()) frameRendered();
        },
        Qt::DirectConnection);
    updateOutline();
    writeShapes();
    loadView(view, viewProperties);
}

NotchPanel::~NotchPanel() {
    // The keyboard goes back to the person's window when the notch that had it goes.
    if (m_isKey) m_services.focus.handBack();
}

void NotchPanel::loadView(const QUrl& view, const QVariantMap& viewProperties) {
    QQmlComponent component(&m_services.engine, view);
    // Qt 6.4 crashes when asked to create from a component that failed to load.
    if (component.isError()) {
        logError(kLogCategory, "The notch's view " + view.toString().toStdString() +
                                   " did not load: " + component.errorString().toStdString());
        return;
    }
    QVariantMap properties = viewProperties;
    properties.insert(QStringLiteral("model"), QVariant::fromValue<QObject*>(&m_model));
    properties.insert(QStringLiteral("panel"), QVariant::fromValue<QObject*>(this));
    QObject* made = component.createWithInitialProperties(properties);
    auto* item = qobject_cast<QQuickItem*>(made);
    if (!item) {
        logError(kLogCategory, "The notch's view " + view.toString().toStdString() +
                                   " did not load: " + component.errorString().toStdString());
        delete made;
        return;
    }
    item->setParent(contentItem());
    item->setParentItem(contentItem());
    item->setSize(contentItem()->size());
    connect(contentItem(), &QQuickItem::widthChanged, item, [this, item] { item->setWidth(contentItem()->width()); });
    connect(contentItem(), &QQuickItem::heightChanged, item,
            [this, item] { item->setHeight(contentItem()->height()); });
    m_view = item;
}

void NotchPanel::setFrame(const Rect& frame) {
    // The outline stays where it is on the screen: only its window coordinates change with the
    // frame. What the view draws hangs from the window's top centre: a window that moves takes it
    // along, and one that widens has it half the widening further right, where the view lays it
    // out at the new width.
    const QPointF moved(m_frame.x - frame.x, m_frame.y - frame.y);
    const bool resized = frame.width != m_frame.width || frame.height != m_frame.height;
    m_outlineRect.translate(moved);
    m_drawnRect.translate((frame.width - m_frame.width) / 2, 0);
    m_frame = frame;
    const double r = m_services.ratio;
    placeOverlayWindow(*this,
                       {pixels(frame.x, r), pixels(frame.y, r), pixels(frame.width, r), pixels(frame.height, r)});
    if (!moved.isNull()) {
        emit outlineChanged();
        writeShapes();
        // A window of a new size gets a whole new frame.
        if (!resized) putFrameAgain();
    }
    updateOutline();
}

void NotchPanel::putFrameAgain() {
    if (!isExposed()) return;
    // What an expose does: the whole of the last frame, which nothing changed, put in the window
    // again; a frame of changes puts only what changed.
    QExposeEvent expose(QRegion(QRect(QPoint(), size())));
    QCoreApplication::sendEvent(this, &expose);
}

void NotchPanel::setIgnoresMouseEvents(bool ignores) {
    if (ignores == m_ignoresMouse) return;
    m_ignoresMouse = ignores;
    writeShapes();
}

void NotchPanel::setAllowsKey(bool allows) {
    if (allows == m_allowsKey) return;
    m_allowsKey = allows;
    setOverlayAcceptsFocus(*this, allows);
}

void NotchPanel::makeKey() {
    if (!m_allowsKey) return;
    m_services.focus.take(static_cast<std::uint32_t>(winId()));
    m_isKey = true;
}

void NotchPanel::resignKey() {
    if (!m_isKey) return;
    m_isKey = false;
    m_services.focus.handBack();
}

void NotchPanel::orderFront() {
    m_orderedIn = true;
    if (m_sessionLocked) return;
    // Shown, a window placed by us lies above every other but a screen locker; already shown, it
    // goes only above the person's windows over it, never above a locker or another program's menu.
    if (!QQuickWindow::isVisible())
        showOverlayWindow(*this);
    else
        riseAboveCoveringWindows();
}

void NotchPanel::orderOut() {
    m_orderedIn = false;
    hide();
}

void NotchPanel::setSessionLocked(bool locked) {
    if (locked == m_sessionLocked) return;
    m_sessionLocked = locked;
    // The window takes no input while locked, nor when shown again until the notch says it may.
    writeShapes();
    if (locked) {
        hide();
    } else if (m_orderedIn) {
        showOverlayWindow(*this);
    }
}

void NotchPanel::setMenuOpen(bool open) {
    if (open) {
        m_keyBeforeMenu = m_isKey;
        return;
    }
    const bool takeAgain = m_keyBeforeMenu && m_allowsKey && QQuickWindow::isVisible();
    m_keyBeforeMenu = false;
    if (!takeAgain) return;
    // The keeper still remembers the person's window: the menu's own is never remembered.
    m_isKey = false;
    makeKey();
}

void NotchPanel::riseAboveCoveringWindows() {
    if (m_sessionLocked || !QQuickWindow::isVisible()) return;
    if (m_shapes)
        nimbril::riseAboveCoveringWindows(*this);
    else
        raise();
}

QPainterPath NotchPanel::outlinePath() const { return notchPainterPath(m_outline, m_outlineRect); }

bool NotchPanel::textFieldHasFocus() const {
    // Qt Quick's editable texts are the only items that take typed characters themselves.
    const QQuickItem* item = activeFocusItem();
    return item && (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"));
}

bool NotchPanel::takesPressAt(Point p) const {
    if (m_ignoresMouse || m_sessionLocked || !QQuickWindow::isVisible()) return false;
    return outlinePath().contains(QPointF(p.x - m_frame.x, p.y - m_frame.y));
}

void NotchPanel::updateOutline() {
    const QRectF onScreen = m_model.screenRectNow();
    const QRectF local(onScreen.x() - m_frame.x, onScreen.y() - m_frame.y, onScreen.width(), onScreen.height());
    const NotchShape shape = shapeFor(m_model.currentPresentation());
    const bool glows = m_model.currentPresentation().kind == Presentation::Kind::firstRun;
    if (local == m_outlineRect && shape == m_outline && glows == m_glows) return;
    m_outlineRect = local;
    m_outline = shape;
    m_glows = glows;
    emit outlineChanged();
    writeShapes();
}

void NotchPanel::setDrawnOutline(const QRectF& rect, double topRadius, double bottomRadius) {
    const NotchShape shape{topRadius, bottomRadius};
    if (rect == m_drawnRect && shape == m_drawnShape) return;
    m_drawnRect = rect;
    m_drawnShape = shape;
    writeShapes();
}

void NotchPanel::frameRendered() {
    const auto takenBack = std::exchange(m_glowTakesBack, std::nullopt);
    if (takenBack) m_glowGivesWay = *takenBack;
    if (!takenBack && m_rendered && m_renderedRect == m_drawnRect && m_renderedShape == m_drawnShape) return;
    m_renderedRect = m_drawnRect;
    m_renderedShape = m_drawnShape;
    m_rendered = true;
    // Under a compositor the shape follows the view, not its frames (writeShapes).
    if (!m_composited) writeShapes();
}

void NotchPanel::setGlowGivesWay(const QRegion& area) {
    if (area == m_glowGivesWay && !m_glowTakesBack) return;
    // Without a compositor the server keeps, where the glow gave way, what the window showed then,
    // and shows it again the moment the shape takes that part back: what the glow takes back it
    // takes with the next frame, which draws it anew (frameRendered). What it gives up goes at once.
    if (m_rendered && !m_composited && isExposed() && !(m_glowGivesWay - area).isEmpty()) {
        m_glowGivesWay += area;
        m_glowTakesBack = area;
        update();
    } else {
        m_glowGivesWay = area;
        m_glowTakesBack.reset();
    }
    writeShapes();
}

QRegion NotchPanel::shownArea() const {
    const double ratio = m_services.ratio;
    return m_shown.translated(pixels(m_frame.x, ratio), pixels(m_frame.y, ratio));
}

void NotchPanel::writeShapes() {
    if (!m_shapes) return;
    const double ratio = devicePixelRatio() > 0 ? devicePixelRatio() : 1.0;
    const QPainterPath now = outlinePath();
    // Without a compositor the window shows where the outline is drawn in this frame only: any
    // more of it shows black where nothing is drawn, and a growing notch would stand at its full
    // size from its first frame. Under a compositor the undrawn part shows the desktop, and the
    // shape does not shrink while the outline moves: a new shape reaches it apart from the
    // window's pixels, and it draws the window between the two, with the last frame's edges
    // beside the new one.
    const bool composited = m_surface && m_surface->composited();
    m_composited = composited;
    // Without one, the server keeps the window's pixels where the shape leaves them out, as they
    // were when they were left out, and draws none there: a shape that grows ahead of its frame
    // shows an earlier frame along its edges until that frame comes (on a busy machine, a while),
    // and one that grows after it shows what its frame could not draw. So the shape is the
    // outline of the frame being put in the window, written just before its pixels, which follow
    // it to the server in the same write.
    const bool followsFrames = !composited && m_rendered && !m_renderedRect.isEmpty();
    const QRegion drawn = followsFrames ? deviceRegion(notchPainterPath(m_renderedShape, m_renderedRect), ratio)
                                        : deviceRegion(notchPainterPath(m_drawnShape, m_drawnRect), ratio);
    const bool moving = m_drawnRect != m_outlineRect || !(m_drawnShape == m_outline);
    QRegion shown = drawn;
    if (composited || m_glows || m_drawnRect.isEmpty()) shown += deviceRegion(now, ratio);
    if (moving && !m_glows && composited) shown += m_shown;
    // The onboarding's glow spills around both: the window shows there too (without a
    // compositor over the desktop's picture, where the glow fades out), but for where it gives way.
    // So does the part of the outline it heads for that the view has not drawn yet, which shows
    // the picture too: only the outline as drawn stays over what gives way.
    if (m_glows) {
        QPainterPath glow;
        for (const auto& [rect, shape] : {std::pair{m_outlineRect, m_outline}, std::pair{m_drawnRect, m_drawnShape}}) {
            if (rect.isEmpty()) continue;
            const GlowReach reach = firstRunGlowReach({rect.x(), rect.y(), rect.width(), rect.height()}, shape);
            glow = glow.united(
                notchPainterPath(reach.shape, QRectF(reach.rect.x, reach.rect.y, reach.rect.width, reach.rect.height)));
        }
        const QPoint origin(pixels(m_frame.x, m_services.ratio), pixels(m_frame.y, m_services.ratio));
        shown = drawn + ((shown + deviceRegion(glow, ratio)) - m_glowGivesWay.translated(-origin));
    }
    const bool moved = shown != m_shown;
    m_shown = shown;
    m_shapes->setBounding(pixelRegion(shown));
    m_shapes->setInput(m_ignoresMouse || m_sessionLocked ? PixelRegion{} : pixelRegion(now, ratio));
    if (moved) emit shownChanged();
}

void NotchPanel::mousePressEvent(QMouseEvent* event) {
    // No window manager hands a window placed by its own program the keyboard, and Qt takes it on
    // a click only for windows a window manager places: a notch that wants keys takes them back
    // itself from a window that took them meanwhile, or its focused field would show a caret while
    // the keys went elsewhere.
    if (m_allowsKey && !m_isKey) makeKey();
    if (event->button() == Qt::LeftButton) onPressed();
    QQuickWindow::mousePressEvent(event);
}

void NotchPanel::wheelEvent(QWheelEvent* event) {
    onScrolled(scrollEventFrom(*event));
    QQuickWindow::wheelEvent(event);
}

void NotchPanel::keyPressEvent(QKeyEvent* event) {
    if (onKey(*event)) {
        event->accept();
        return;
    }
    QQuickWindow::keyPressEvent(event);
}

void NotchPanel::mouseMoveEvent(QMouseEvent* event) {
    onPointerOver();
    QQuickWindow::mouseMoveEvent(event);
}

bool NotchPanel::event(QEvent* event) {
    // A warped pointer reaches the window without any device reporting a move.
    if (event->type() == QEvent::Enter) onPointerOver();
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        const auto* drag = static_cast<const QDragMoveEvent*>(event);
        // Each read asks the drag's source for the list again: once a drag is enough.
        if (event->type() == QEvent::DragEnter) {
            m_dragItems.clear();
            if (const QMimeData* mime = drag->mimeData(); mime && mime->hasUrls())
                for (const QUrl& url : mime->urls())
                    m_dragItems.push_back(url.toString(QUrl::FullyEncoded).toStdString());
        }
        onFileDrag({m_frame.x + drag->position().x(), m_frame.y + drag->position().y()}, m_dragItems);
    } else if (event->type() == QEvent::DragLeave) {
        m_dragItems.clear();
        onFileDragLeft();
    } else if (event->type() == QEvent::Drop) {
        m_dragItems.clear();
    }
    return QQuickWindow::event(event);
}

void NotchPanel::focusInEvent(QFocusEvent* event) {
    // Back from a menu or another window that held the keyboard for a moment: the notch takes
    // keys again, and hands them back when it closes.
    if (m_allowsKey) m_isKey = true;
    QQuickWindow::focusInEvent(event);
}

void NotchPanel::focusOutEvent(QFocusEvent* event) {
    // The person took the keyboard elsewhere: nothing to hand back when the notch closes. A
    // menu of ours holds it only until it closes.
    if (event->reason() != Qt::PopupFocusReason) m_isKey = false;
    QQuickWindow::focusOutEvent(event);
}

}  // namespace nimbril
