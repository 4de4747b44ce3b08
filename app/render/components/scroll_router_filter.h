#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include "app/render/components/scroll_router.h"

class QWheelEvent;

namespace nimbril {

class RoutedScrollItem;

// The scroll router on the application: an event filter that takes every wheel event on its
// way to a window, hands its vertical delta to the router and stops it when a native area
// under the pointer took it. Installed while at least one area is registered.
class ScrollRouterFilter final : public QObject {
    Q_OBJECT

public:
    // The one filter of the process.
    static ScrollRouterFilter& shared();

    explicit ScrollRouterFilter(QObject* parent = nullptr);
    ~ScrollRouterFilter() override;

    void add(RoutedScrollItem* item);
    void remove(RoutedScrollItem* item);
    bool isInstalled() const { return m_installed; }

    // The router's form of a wheel event at its window; `inMomentum` tells an end that closes a
    // glide from one that lifts the fingers, and is updated for the next event.
    static ScrollRouter::Event eventOf(const QWheelEvent& wheel, ScrollRouter::WindowId window, bool& inMomentum);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ScrollRouter m_router;
    QList<QPointer<RoutedScrollItem>> m_items;
    bool m_installed = false;
    bool m_inMomentum = false;
};

}  // namespace nimbril
