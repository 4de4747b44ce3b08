#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "app/render/components/clipped_scroll_offset.h"
#include "app/render/components/scroll_router.h"

namespace nimbril {

// The scrolling state of one clipped scroll: its offset within the content and its entry in
// the scroll router, whose viewport is this item's frame in its window. Registered while the
// item is in a window and visible; wheel and touchpad deltas reach it only through the router.
class RoutedScrollItem : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(RoutedScroll)
    Q_PROPERTY(double maxHeight READ maxHeight WRITE setMaxHeight NOTIFY changed)
    Q_PROPERTY(double contentHeight READ contentHeight WRITE setContentHeight NOTIFY changed)
    Q_PROPERTY(double offset READ offset WRITE setOffset NOTIFY changed)
    Q_PROPERTY(double maxOffset READ maxOffset NOTIFY changed)
    Q_PROPERTY(double topFadeHeight READ topFadeHeight NOTIFY changed)
    Q_PROPERTY(double bottomFadeHeight READ bottomFadeHeight NOTIFY changed)
    Q_PROPERTY(bool wantsEnd READ wantsEnd WRITE setWantsEnd NOTIFY changed)

public:
    explicit RoutedScrollItem(QQuickItem* parent = nullptr);
    ~RoutedScrollItem() override;

    double maxHeight() const { return m_offset.maxHeight; }
    void setMaxHeight(double height);
    double contentHeight() const { return m_offset.contentHeight; }
    // A new measurement: the offset keeps within the content, or goes to the end when asked.
    void setContentHeight(double height);
    double offset() const { return m_offset.offset; }
    void setOffset(double offset);
    double maxOffset() const { return m_offset.maxOffset(); }
    double topFadeHeight() const { return m_offset.topFadeHeight(); }
    double bottomFadeHeight() const { return m_offset.bottomFadeHeight(); }
    bool wantsEnd() const { return m_wantsEnd; }
    // Asked for, the end is kept through every new measurement until the window has laid out
    // and drawn the change: content that arrives in several steps (a loaded part whose rows are
    // positioned after it) ends in view, not just its first step.
    void setWantsEnd(bool wants);

    // The offset that brings the content span top…bottom into view; -1 when it is in view.
    Q_INVOKABLE double revealTarget(double top, double bottom) const;
    // The same from the offset `from` (where a move under way ends); -1 when in view from there.
    Q_INVOKABLE double revealTargetFrom(double top, double bottom, double from) const;

    const std::shared_ptr<ScrollRouter::Scroller>& scroller() const { return m_scroller; }
    // Writes the frame and window the router tests events against.
    void measure();

signals:
    // A wheel or touchpad moved the content, through the router.
    void scrolledByHand();
    void changed();
    // The offset was set at once (a wheel through the router, or new content measured):
    // an animation toward another offset gives way.
    void jumped();

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void componentComplete() override;

private:
    void follow();
    // Lets the end go at the window's next frame, once that frame's layout is done.
    void holdEndUntilDrawn();
    void releaseEnd();

    ClippedScrollOffset m_offset;
    bool m_wantsEnd = false;
    QMetaObject::Connection m_endHeld;
    bool m_registered = false;
    std::shared_ptr<ScrollRouter::Scroller> m_scroller = std::make_shared<ScrollRouter::Scroller>();
};

}  // namespace nimbril
