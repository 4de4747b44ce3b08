#include "app/notch/qt_first_run_windows.h"

#include "app/notch/notch_panel.h"
#include "app/notch/overlay_window_shape.h"

#include "app/platform/accessibility/reduce_motion_setting.h"
#include "app/platform/log.h"
#include "app/platform/x11/overlay_window.h"
#include "app/platform/x11/qt_xcb_connection.h"
#include "app/platform/x11/rounded_region.h"
#include "app/platform/x11/x11_stacking.h"

#include <QGuiApplication>
#include <QPropertyAnimation>
#include <QQmlComponent>
#include <QQmlListReference>
#include <QQmlEngine>
#include <QPainter>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QQuickWindow>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <utility>

namespace nimbril {

namespace {

constexpr std::string_view kFirstRunLog = "app.nimbril.mac.notch";
constexpr double kCaptionWidth = 360, kCaptionHeight = 70;
constexpr double kLargeCaptionWidth = 500, kLargeCaptionHeight = 220;

int devicePixels(double points, double ratio) { return static_cast<int>(std::lround(points * ratio)); }

PixelRect devicePixels(const Rect& r, double ratio) {
    return {devicePixels(r.x, ratio), devicePixels(r.y, ratio), devicePixels(r.width, ratio),
            devicePixels(r.height, ratio)};
}

// Whether a compositing manager runs on the X server: only then do translucent windows blend with
// what lies below them.
bool desktopComposites() {
    xcb_connection_t* connection = qtXcbConnection();
    if (!connection) return true;
    const std::string name = "_NET_WM_CM_S0";
    auto* atom = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, name.size(), name.data()), nullptr);
    if (!atom) return false;
    const xcb_atom_t selection = atom->atom;
    std::free(atom);
    if (selection == XCB_ATOM_NONE) return false;
    auto* owner = xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    if (!owner) return false;
    const bool owned = owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return owned;
}

// Whether windows have shapes here: on X11 only.
bool shapes() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

QRect toQRect(const PixelRect& r) { return {r.x, r.y, r.width, r.height}; }

}  // namespace

// The dim over the whole screen; without a compositor nothing blends, so it is drawn over the
// desktop's picture. Outside the anonymous namespace, as the scrim window, which the header
// declares, holds one.
class FirstRunScrimItem final : public QQuickPaintedItem {
public:
    FirstRunScrimItem(const FirstRunDesktop& desktop, QQuickItem* parent)
        : QQuickPaintedItem(parent), m_desktop(desktop) {}
    void show(const Rect& screen, bool overPicture) {
        m_screen = screen;
        m_overPicture = overPicture;
        update();
    }

    void paint(QPainter* painter) override {
        if (m_overPicture) m_desktop.paint(*painter, m_screen, false);
        FirstRunDesktop::paintShade(*painter, m_screen, m_screen);
    }

private:
    const FirstRunDesktop& m_desktop;
    Rect m_screen;
    bool m_overPicture = false;
};

// The scrim's window.
class FirstRunScrimWindow {
public:
    explicit FirstRunScrimWindow(FirstRunDesktop& desktop) : m_item(new FirstRunScrimItem(desktop, nullptr)) {
        makeOverlayWindow(m_window, {0, 0, 1, 1}, false);
        m_window.setFlag(Qt::WindowTransparentForInput, true);
        m_window.setTitle(QStringLiteral("Nimbril scrim"));
        m_window.create();
        m_item->setParentItem(m_window.contentItem());
        m_item->setObjectName(QStringLiteral("firstRunScrim"));
        // Drawn again when part of the picture is taken again under it.
        desktop.follow(m_item);
    }
    ~FirstRunScrimWindow() { delete m_item; }

    // Over the desktop's picture when `overPicture`: nothing blends without a compositor.
    void show(const ScreenInfo& screen, double ratio, bool overPicture) {
        m_frame = devicePixels(screen.frame, ratio);
        m_item->show(screen.frame, overPicture);
        placeOverlayWindow(m_window, m_frame);
        m_item->setSize({screen.frame.width, screen.frame.height});
        m_shape.set(m_frame, QRegion(toQRect(m_frame)) - m_givesWay, false);
        m_window.setOpacity(0);
        showOverlayWindow(m_window);
    }

    // Leaves `area` (device pixels of the root) to what lies below.
    void giveWay(const QRegion& area) {
        if (area == m_givesWay) return;
        m_givesWay = area;
        if (!m_frame.isEmpty()) m_shape.set(m_frame, QRegion(toQRect(m_frame)) - m_givesWay, false);
    }

    void fade(double opacity, double seconds, std::function<void()> then = nullptr) {
        const double ms = std::isfinite(seconds) ? std::clamp(seconds * 1000, 0.0, 5000.0) : 0.0;
        m_animation = std::make_unique<QPropertyAnimation>(&m_window, "opacity");
        m_animation->setDuration(static_cast<int>(ms));
        m_animation->setEasingCurve(QEasingCurve::InOutQuad);
        m_animation->setEndValue(opacity);
        if (then) QObject::connect(m_animation.get(), &QPropertyAnimation::finished, std::move(then));
        m_animation->start();
    }

    void hide() { m_window.hide(); }
    // Hidden at once, what a fade would have done after it dropped.
    void hideNow() {
        m_animation.reset();
        m_window.hide();
    }
    bool isVisible() const { return m_window.isVisible(); }
    QWindow& window() { return m_window; }

private:
    QQuickWindow m_window;
    FirstRunScrimItem* m_item;
    OverlayWindowShape m_shape{m_window, [this] { m_item->update(); }};
    PixelRect m_frame;
    QRegion m_givesWay;
    std::unique_ptr<QPropertyAnimation> m_animation;
};

// One overlay window of the onboarding with its QML content, faded by its opacity.
class FirstRunOverlay {
public:
    FirstRunOverlay(QQmlEngine& engine, const QUrl& view, const QString& title, const QVariantMap& properties) {
        makeOverlayWindow(m_window, {0, 0, 1, 1}, false);
        m_window.setTitle(title);
        m_window.create();
        QQmlComponent component(&engine, view);
        QObject* made = component.createWithInitialProperties(properties);
        m_content.reset(qobject_cast<QQuickItem*>(made));
        if (!m_content) {
            logError(kFirstRunLog, "The onboarding's window did not load: " + component.errorString().toStdString());
            delete made;
            return;
        }
        m_content->setParentItem(m_window.contentItem());
        // The parts the content draws opaque, which never give way: the caption's cards.
        const QQmlListReference parts(m_content.get(), "opaqueParts");
        const auto follow = [this] { reshape(); };
        for (qsizetype i = 0; i < parts.count(); ++i) {
            auto* part = qobject_cast<QQuickItem*>(parts.at(i));
            if (!part) continue;
            m_opaque.emplace_back(part);
            for (QQuickItem* item : {part, part->parentItem()}) {
                if (!item) continue;
                QObject::connect(item, &QQuickItem::xChanged, m_content.get(), follow);
                QObject::connect(item, &QQuickItem::yChanged, m_content.get(), follow);
                QObject::connect(item, &QQuickItem::widthChanged, m_content.get(), follow);
                QObject::connect(item, &QQuickItem::heightChanged, m_content.get(), follow);
                QObject::connect(item, &QQuickItem::visibleChanged, m_content.get(), follow);
            }
        }
    }

    void place(const Rect& points, double ratio, bool takesClicks) {
        m_ratio = ratio;
        m_frame = devicePixels(points, ratio);
        m_place = points;
        m_takesClicks = takesClicks;
        placeOverlayWindow(m_window, m_frame);
        if (m_content) m_content->setSize({points.width, points.height});
        if (m_backdrop) {
            m_backdrop->setSize({points.width, points.height});
            m_backdrop->setOnScreen(points);
        }
        m_window.setFlag(Qt::WindowTransparentForInput, !takesClicks);
        reshape();
    }

    // Leaves `area` (device pixels of the root) to what lies below, but for the card.
    void giveWay(const QRegion& area) {
        if (area == m_givesWay) return;
        m_givesWay = area;
        reshape();
    }
    // Where it shows on the screen, in device pixels of the root.
    const QRegion& shown() const { return m_shown; }
    // Looks again whether another window than `ignored` lies under it: a window's light title
    // bar or page would leave the invitation's white text unreadable over it.
    void followBeneath(const std::vector<const QWindow*>& ignored) {
        const bool over = shapes() && !m_frame.isEmpty() && windowUnder(m_window, m_frame, ignored);
        if (over == m_overWindow) return;
        m_overWindow = over;
        reshape();
    }

    // The desktop behind the window's clear parts, or none when a compositor blends it.
    void showDesktop(FirstRunDesktop* desktop) {
        if (!desktop) {
            if (m_backdrop) m_backdrop->setVisible(false);
            return;
        }
        if (!m_backdrop) {
            m_backdrop = new FirstRunBackdropItem(*desktop, m_window.contentItem());
            desktop->follow(m_backdrop);
        }
        m_backdrop->setVisible(true);
        m_backdrop->setSize({m_place.width, m_place.height});
        m_backdrop->setOnScreen(m_place);
    }

    void setContentProperty(const char* name, const QVariant& value) {
        if (m_content) m_content->setProperty(name, value);
    }

    void showFrom(double opacity) {
        m_window.setOpacity(opacity);
        showOverlayWindow(m_window);
    }

    // Fades to `opacity`; `then` runs when the fade is over, unless another fade took its place.
    void fade(double opacity, double seconds, std::function<void()> then = nullptr) {
        const double ms = std::isfinite(seconds) ? std::clamp(seconds * 1000, 0.0, 5000.0) : 0.0;
        m_target = opacity;
        m_animation = std::make_unique<QPropertyAnimation>(&m_window, "opacity");
        m_animation->setDuration(static_cast<int>(ms));
        m_animation->setEasingCurve(QEasingCurve::InOutQuad);
        m_animation->setEndValue(opacity);
        if (then) QObject::connect(m_animation.get(), &QPropertyAnimation::finished, std::move(then));
        m_animation->start();
    }

    void hide() { m_window.hide(); }
    bool isVisible() const { return m_window.isVisible(); }
    QWindow& window() { return m_window; }
    // The opacity it shows at or is fading to.
    double target() const { return m_target; }
    // Where it was last placed, in points.
    const Rect& place() const { return m_place; }

private:
    // Where `part` lies on the screen, in device pixels of the root, shown or not.
    QRegion partArea(const QQuickItem& part) const {
        QRegion area;
        if (part.width() <= 0 || part.height() <= 0) return area;
        const QRectF card = part.mapRectToScene(QRectF(0, 0, part.width(), part.height()));
        const PixelRect pixels =
            devicePixels({m_place.x + card.x(), m_place.y + card.y(), card.width(), card.height()}, m_ratio);
        for (const PixelRect& row : roundedRectRegion(pixels, part.property("radius").toDouble() * m_ratio))
            area += toQRect(row);
        return area;
    }

    void reshape() {
        if (m_frame.isEmpty()) return;
        const QRegion frame(toQRect(m_frame));
        // Over what changed the content stands on its own cards. What changed only where a card
        // lies is not reason enough: under a card shown the desktop cannot be taken again, and
        // would keep the card there for good.
        QRegion uncovered = m_givesWay.intersected(frame);
        for (const QPointer<QQuickItem>& part : m_opaque)
            if (part) uncovered -= partArea(*part);
        if (m_content) m_content->setProperty("onItsOwn", m_overWindow || !uncovered.isEmpty());
        m_shown = frame - m_givesWay;
        for (const QPointer<QQuickItem>& part : m_opaque)
            if (part && part->isVisible()) m_shown += partArea(*part);
        m_shape.set(m_frame, m_shown, m_takesClicks);
    }

    QQuickWindow m_window;
    std::unique_ptr<QQuickItem> m_content;
    std::vector<QPointer<QQuickItem>> m_opaque;
    // A child of the window's content item, which deletes it.
    FirstRunBackdropItem* m_backdrop = nullptr;
    // The backdrop lies under all the window draws, all over it.
    OverlayWindowShape m_shape{m_window, [this] {
                                   if (m_backdrop) m_backdrop->update();
                               }};
    Rect m_place;
    PixelRect m_frame;
    double m_ratio = 1;
    bool m_takesClicks = false;
    QRegion m_givesWay;
    QRegion m_shown;
    bool m_overWindow = false;
    std::unique_ptr<QPropertyAnimation> m_animation;
    double m_target = 0;
};

QtFirstRunWindows::QtFirstRunWindows(QWindow& notch, QQmlEngine& engine, Views views,
                                     const ReduceMotionSetting* reduceMotion, double ratio)
    : m_notch(notch),
      m_engine(engine),
      m_views(std::move(views)),
      m_reduceMotion(reduceMotion),
      m_ratio(std::isfinite(ratio) && ratio > 0 ? ratio : 1.0) {
    m_pictureLater.setSingleShot(true);
    m_pictureLater.setInterval(kPictureSettleMilliseconds);
    QObject::connect(&m_pictureLater, &QTimer::timeout, &m_pictureLater, [this] { takeAwaitedPicture(); });
    m_retakeLater.setSingleShot(true);
    m_retakeLater.setInterval(kRetakeSettleMilliseconds);
    QObject::connect(&m_retakeLater, &QTimer::timeout, &m_retakeLater, [this] { retakeStale(); });
    m_notchTrailLater.setSingleShot(true);
    QObject::connect(&m_notchTrailLater, &QTimer::timeout, &m_notchTrailLater, [this] { forgetNotchTrail(); });
    m_leftRetakeLater.setSingleShot(true);
    QObject::connect(&m_leftRetakeLater, &QTimer::timeout, &m_leftRetakeLater, [this] { retakeLeft({}); });
    auto* panel = dynamic_cast<NotchPanel*>(&m_notch);
    if (!panel) return;
    m_notchBackdrop = new FirstRunBackdropItem(m_desktop, panel->contentItem());
    m_notchBackdrop->setVisible(false);
    m_desktop.follow(m_notchBackdrop);
    // It follows the notch's window and the glow, with the item as the connections' context.
    const auto follow = [this] {
        followNotchMotion();
        showNotchDesktop();
    };
    QObject::connect(panel, &NotchPanel::outlineChanged, m_notchBackdrop, follow);
    QObject::connect(panel, &QWindow::xChanged, m_notchBackdrop, follow);
    QObject::connect(panel, &QWindow::yChanged, m_notchBackdrop, follow);
    QObject::connect(panel->contentItem(), &QQuickItem::widthChanged, m_notchBackdrop, follow);
    QObject::connect(panel->contentItem(), &QQuickItem::heightChanged, m_notchBackdrop, follow);
    // The outline as drawn follows the one it heads for a little later: what it uncovers then may
    // be stale.
    QObject::connect(panel, &NotchPanel::shownChanged, m_notchBackdrop, [this] {
        followNotchMotion();
        retakeLater();
    });
}

void QtFirstRunWindows::followNotchMotion() {
    const auto* panel = dynamic_cast<const NotchPanel*>(&m_notch);
    if (!panel) return;
    const QRegion shown = panel->shownArea();
    if (shown == m_notchShown) return;
    const QRegion left = m_notchShown - shown;
    m_notchShown = shown;
    if (left.isEmpty()) return;
    m_notchLeft.emplace_back(QDeadlineTimer(kNotchLeftSettleMilliseconds), left);
    m_notchTrail += left;
    if (!m_notchTrailLater.isActive()) m_notchTrailLater.start(kNotchLeftSettleMilliseconds);
}

void QtFirstRunWindows::forgetNotchTrail() {
    QRegion settled;
    while (!m_notchLeft.empty() && m_notchLeft.front().first.hasExpired()) {
        settled += m_notchLeft.front().second;
        m_notchLeft.pop_front();
    }
    QRegion trail;
    for (const auto& [until, left] : m_notchLeft) trail += left;
    m_notchTrail = trail;
    if (!m_notchLeft.empty())
        m_notchTrailLater.start(std::max<int>(1, static_cast<int>(m_notchLeft.front().first.remainingTime())));
    // What it left is drawn again by now: where it was stale, it is taken again now, not once
    // everything else has rested too (the notch still moving, the glow turning), which would
    // leave a hole of plain desktop in the dim where the notch was.
    retakeLeft(settled);
    retakeLater();
}

void QtFirstRunWindows::retakeLeft(const QRegion& left) {
    m_leftAwaiting += left;
    const QRegion stale = m_desktop.stale();
    if (!m_overPicture || !m_desktop.hasPicture() || m_locked || !seesThrough() || !stale.intersects(m_leftAwaiting)) {
        m_leftAwaiting = {};
        m_leftRetries = 0;
        return;
    }
    // A window below that has not drawn itself again yet still shows the notch's black there.
    m_desktop.retakeStale(ownShownLately(), m_leftAwaiting, true);
    if (m_desktop.stale() != stale) giveWay();
    m_leftAwaiting = m_desktop.stale().intersected(m_leftAwaiting) - ownShownLately();
    if (m_leftAwaiting.isEmpty() || m_leftRetries >= kNotchLeftRetries) {
        m_leftAwaiting = {};
        m_leftRetries = 0;
        return;
    }
    ++m_leftRetries;
    m_leftRetakeLater.start(kNotchLeftRetryMilliseconds);
}

QtFirstRunWindows::~QtFirstRunWindows() { delete m_notchBackdrop.data(); }

void QtFirstRunWindows::showNotchDesktop() {
    auto* panel = dynamic_cast<NotchPanel*>(&m_notch);
    if (!m_notchBackdrop || !panel) return;
    const bool shows = m_overPicture && m_desktop.hasPicture() && panel->glows();
    if (shows && !m_notchBackdrop->isVisible()) followDesktop();
    m_notchBackdrop->setVisible(shows);
    // The notch's outline moved: what it covered may lie open now.
    retakeLater();
    if (!shows) return;
    m_notchBackdrop->setSize(panel->contentItem()->size());
    m_notchBackdrop->setOnScreen(panel->frame());
}

void QtFirstRunWindows::firstRunBegins(const ScreenInfo& screen) {
    // Before the notch grows and glows over it: nothing of ours lies on the desktop yet but the
    // notch's own outline, which the onboarding's covers.
    m_overPicture = !desktopComposites();
    if (m_overPicture) takeDesktop(screen);
    showNotchDesktop();
}

QRegion QtFirstRunWindows::ownShown() const {
    QRegion own;
    if (m_notch.isVisible())
        if (auto* panel = dynamic_cast<NotchPanel*>(&m_notch)) own += panel->shownArea();
    if (m_caption && m_caption->isVisible()) own += m_caption->shown();
    return own;
}

void QtFirstRunWindows::takeDesktop(const ScreenInfo& screen) {
    m_desktopScreen = screen;
    m_desktop.take(screen.frame, m_ratio, ownShown(), m_notchTrail);
    giveWay();
}

void QtFirstRunWindows::giveWay() {
    QRegion area;
    if (m_overPicture) {
        // Without a picture, everything: a clear part over nothing would show black.
        area =
            m_desktop.hasPicture() ? m_desktop.stale() : QRegion(toQRect(devicePixels(m_desktopScreen.frame, m_ratio)));
    }
    if (auto* panel = dynamic_cast<NotchPanel*>(&m_notch)) panel->setGlowGivesWay(area);
    if (m_scrim) m_scrim->giveWay(area);
    if (m_caption) m_caption->giveWay(area);
    retakeLater();
}

void QtFirstRunWindows::retakeLater() {
    if (!m_overPicture || !m_desktop.hasPicture() || m_locked || !seesThrough()) return;
    if ((m_desktop.stale() - ownShownLately()).isEmpty()) return;
    // Each change starts the wait again: a window still moving is taken once it rests.
    m_retakeLater.start();
}

void QtFirstRunWindows::retakeStale() {
    if (!m_overPicture || m_locked || !seesThrough()) return;
    const QRegion stale = m_desktop.stale();
    m_desktop.retakeStale(ownShownLately());
    // Taken, the windows cover it again; changed meanwhile, they leave the change and wait again.
    if (m_desktop.stale() != stale) giveWay();
}

bool QtFirstRunWindows::seesThrough() const {
    const auto* panel = dynamic_cast<const NotchPanel*>(&m_notch);
    return m_scrimShown || m_scrimHeld || m_captionHeld || (m_caption && m_caption->isVisible()) ||
           (panel && panel->glows());
}

void QtFirstRunWindows::followDesktop() {
    if (m_overPicture && m_desktop.followWindows()) giveWay();
}

void QtFirstRunWindows::followCaptionBeneath() {
    if (!m_caption) return;
    std::vector<const QWindow*> ignored{&m_notch};
    if (m_scrim) ignored.push_back(&m_scrim->window());
    m_caption->followBeneath(ignored);
}

void QtFirstRunWindows::desktopChanged() {
    if (m_caption && m_caption->isVisible()) followCaptionBeneath();
    // Nothing to follow once nothing shows through (after the onboarding); a show catches up.
    if (!m_overPicture || !seesThrough()) return;
    if (awaitsPicture()) {
        // A cover that went leaves the desktop to draw itself again first.
        m_pictureLater.start();
        return;
    }
    followDesktop();
}

bool QtFirstRunWindows::readyPicture(const ScreenInfo& screen, bool anew) {
    m_overPicture = !desktopComposites();
    if (m_overPicture && (anew || !m_desktop.hasPicture()))
        takeDesktop(screen);
    else
        followDesktop();
    if (!awaitsPicture()) return true;
    m_pictureLater.start();
    return false;
}

void QtFirstRunWindows::takeAwaitedPicture() {
    if (!awaitsPicture() || m_locked) return;
    takeDesktop(m_desktopScreen);
    if (!m_desktop.hasPicture()) return;
    showNotchDesktop();
    showHeld();
}

void QtFirstRunWindows::showHeld() {
    if (const auto scrim = std::exchange(m_scrimHeld, std::nullopt)) showScrim(*scrim, false);
    if (const auto caption = std::exchange(m_captionHeld, std::nullopt))
        showCaption(caption->screen, caption->top, caption->large, caption->takesClicks);
}

bool QtFirstRunWindows::reducesMotion() const { return m_reduceMotion && m_reduceMotion->isOn(); }

void QtFirstRunWindows::showScrim(const ScreenInfo& screen, bool) {
    if (m_locked) {
        m_scrimHeld = screen;
        return;
    }
    m_scrimScreen = screen;
    // A picture of the desktop, taken before the scrim covers it (and kept while it does).
    if (!readyPicture(screen, !(m_scrim && m_scrim->isVisible()))) {
        // Under a screen locker: the dim would be black. It waits for the picture.
        m_scrimHeld = screen;
        return;
    }
    m_desktop.setShaded(true);
    if (!m_scrim) {
        m_scrim = std::make_unique<FirstRunScrimWindow>(m_desktop);
        giveWay();
    }
    m_scrimShown = true;
    m_scrim->show(screen, m_ratio, m_overPicture);
    showNotchDesktop();
    notchRaised();
    m_scrim->fade(1, reducesMotion() ? kReducedScrimFade : kScrimFadeIn);
}

void QtFirstRunWindows::hideScrim() {
    m_scrimHeld.reset();
    if (!m_scrimShown) return;
    m_scrimShown = false;
    // A show before the fade is over replaces the fade, and this completion with it.
    m_scrim->fade(0, reducesMotion() ? kReducedScrimFade : kScrimFadeOut, [this, life = std::weak_ptr<char>(m_life)] {
        if (life.expired() || m_scrimShown) return;
        m_scrim->hide();
        // What lay under it shows unshaded.
        m_desktop.setShaded(false);
    });
}

void QtFirstRunWindows::showCaption(const ScreenInfo& screen, double top, bool large, bool takesClicks) {
    const CaptionPlace place{screen, top, large, takesClicks};
    if (m_locked) {
        m_captionHeld = place;
        return;
    }
    if (!readyPicture(screen, false)) {
        // Its clear parts would be black: it waits for the picture.
        m_captionHeld = place;
        return;
    }
    m_captionPlace = place;
    const double width = large ? kLargeCaptionWidth : kCaptionWidth;
    const double height = large ? kLargeCaptionHeight : kCaptionHeight;
    const Rect frame{screen.frame.x + screen.frame.width / 2 - width / 2, top, width, height};
    if (!m_caption) {
        m_caption = std::make_unique<FirstRunOverlay>(m_engine, m_views.caption, QStringLiteral("Nimbril caption"),
                                                      QVariantMap{});
        giveWay();
    }
    m_caption->setContentProperty("firstRun", QVariant::fromValue(m_views.firstRun ? m_views.firstRun() : nullptr));
    m_caption->place(frame, m_ratio, takesClicks);
    followCaptionBeneath();
    m_caption->showDesktop(m_overPicture ? &m_desktop : nullptr);
    showNotchDesktop();
    if (m_caption->isVisible() && m_caption->target() >= 1) return;
    // A caption still fading out (shown again before its fade had got far) turns back; its
    // pending hide goes with the fade it replaces.
    if (!m_caption->isVisible()) m_caption->showFrom(0);
    m_caption->fade(1, reducesMotion() ? kReducedCaptionFade : kCaptionFade);
}

void QtFirstRunWindows::notchRaised() {
    // The dim, the notch and the caption keep together, in that order, above the person's windows
    // as the notch alone does: a window that opened over them goes below them all, dimmed.
    std::vector<QWindow*> together;
    if (m_scrim && m_scrim->isVisible()) together.push_back(&m_scrim->window());
    if (!m_notch.isVisible()) return;
    together.push_back(&m_notch);
    if (m_caption && m_caption->isVisible()) together.push_back(&m_caption->window());
    if (together.size() < 2) return;
    keepTogetherAboveCoveringWindows(together, m_notch);
    // What lies under the caption may have changed.
    followCaptionBeneath();
}

bool QtFirstRunWindows::isCaptionVisible() const {
    return m_captionHeld.has_value() || (m_caption && m_caption->isVisible());
}

void QtFirstRunWindows::hideCaption() {
    m_captionHeld.reset();
    if (!m_caption || !m_caption->isVisible()) return;
    FirstRunOverlay* caption = m_caption.get();
    caption->fade(0, reducesMotion() ? kReducedCaptionFade : kCaptionFade,
                  [caption, life = std::weak_ptr<char>(m_life)] {
                      if (!life.expired()) caption->hide();
                  });
}

void QtFirstRunWindows::setSessionLocked(bool locked) {
    if (locked == m_locked) return;
    m_locked = locked;
    if (locked) {
        // Everything goes at once; what was meant to show comes back afresh after the unlock.
        if (m_scrimShown) m_scrimHeld = m_scrimScreen;
        m_scrimShown = false;
        if (m_scrim) m_scrim->hideNow();
        m_desktop.setShaded(false);
        if (m_caption && m_caption->isVisible() && m_caption->target() > 0) m_captionHeld = m_captionPlace;
        if (m_caption) m_caption->hide();
        return;
    }
    showHeld();
}

}  // namespace nimbril
