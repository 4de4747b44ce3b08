#include "app/render/components/routed_scroll_item.h"

#include <QQuickWindow>

#include <cmath>

#include "app/render/components/scroll_router_filter.h"

namespace nimbril {

RoutedScrollItem::RoutedScrollItem(QQuickItem* parent) : QQuickItem(parent) {
    m_scroller->canScroll = [this](double dy) { return m_offset.canScroll(dy); };
    m_scroller->scroll = [this](double dy) {
        setOffset(m_offset.scrolled(dy));
        emit jumped();
        emit scrolledByHand();
    };
}

RoutedScrollItem::~RoutedScrollItem() {
    if (m_registered) ScrollRouterFilter::shared().remove(this);
    // The router may still hold the scroller a moment; it must not reach this item any more.
    m_scroller->canScroll = [](double) { return false; };
    m_scroller->scroll = [](double) {};
}

void RoutedScrollItem::setMaxHeight(double height) {
    if (!std::isfinite(height) || height < 0) height = 0;
    if (height == m_offset.maxHeight) return;
    m_offset.maxHeight = height;
    m_offset.offset = std::min(m_offset.offset, m_offset.maxOffset());
    emit changed();
}

void RoutedScrollItem::setContentHeight(double height) {
    if (!std::isfinite(height) || height < 0) height = 0;
    const double offset = m_offset.afterHeightChange(height, m_wantsEnd);
    const bool same = height == m_offset.contentHeight && offset == m_offset.offset && !m_wantsEnd;
    m_offset.contentHeight = height;
    const bool moves = offset != m_offset.offset || m_wantsEnd;
    m_offset.offset = offset;
    // Without a window to wait for, the first measurement is the one asked for.
    if (!m_endHeld) m_wantsEnd = false;
    if (!same) emit changed();
    if (moves) emit jumped();
}

void RoutedScrollItem::setOffset(double offset) {
    if (!std::isfinite(offset) || offset == m_offset.offset) return;
    m_offset.offset = offset;
    emit changed();
}

void RoutedScrollItem::setWantsEnd(bool wants) {
    if (wants == m_wantsEnd) return;
    m_wantsEnd = wants;
    if (wants)
        holdEndUntilDrawn();
    else if (m_endHeld)
        QObject::disconnect(m_endHeld);
    emit changed();
}

void RoutedScrollItem::holdEndUntilDrawn() {
    if (m_endHeld) QObject::disconnect(m_endHeld);
    QQuickWindow* shown = window();
    if (!shown) return;
    // Polishing, where positioners and layouts settle, comes before this signal in a frame.
    m_endHeld = connect(shown, &QQuickWindow::afterAnimating, this, &RoutedScrollItem::releaseEnd);
    shown->update();
}

void RoutedScrollItem::releaseEnd() {
    if (m_endHeld) QObject::disconnect(m_endHeld);
    if (!m_wantsEnd) return;
    m_wantsEnd = false;
    emit changed();
}

double RoutedScrollItem::revealTarget(double top, double bottom) const {
    return m_offset.revealTarget(top, bottom).value_or(-1);
}

double RoutedScrollItem::revealTargetFrom(double top, double bottom, double from) const {
    ClippedScrollOffset there = m_offset;
    if (std::isfinite(from)) there.offset = std::min(std::max(from, 0.0), there.maxOffset());
    return there.revealTarget(top, bottom).value_or(-1);
}

void RoutedScrollItem::measure() {
    const QRectF frame = mapRectToScene(QRectF(0, 0, width(), height()));
    m_scroller->viewport = {frame.x(), frame.y(), frame.width(), frame.height()};
    if (QQuickWindow* shown = window())
        m_scroller->window = ScrollRouter::WindowId(static_cast<QWindow*>(shown));
    else
        m_scroller->window.reset();
}

void RoutedScrollItem::componentComplete() {
    QQuickItem::componentComplete();
    follow();
}

void RoutedScrollItem::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    if (change == ItemSceneChange || change == ItemVisibleHasChanged) follow();
    if (change == ItemSceneChange && m_wantsEnd) holdEndUntilDrawn();
}

void RoutedScrollItem::follow() {
    if (!isComponentComplete()) return;
    const bool onScreen = window() && isVisible();
    if (onScreen == m_registered) return;
    m_registered = onScreen;
    if (onScreen)
        ScrollRouterFilter::shared().add(this);
    else
        ScrollRouterFilter::shared().remove(this);
}

}  // namespace nimbril
