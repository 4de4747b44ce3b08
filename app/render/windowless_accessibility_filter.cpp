#include "app/render/windowless_accessibility_filter.h"

#include <QAccessible>
#include <QQuickItem>

namespace nimbril {

namespace {

QAccessible::UpdateHandler s_earlier = nullptr;
bool s_installed = false;

void filter(QAccessibleEvent* event) {
    if (!WindowlessAccessibilityFilter::reachesTheDesktop(*event)) return;
    if (s_earlier) {
        s_earlier(event);
        return;
    }
    // Qt offers no public way to hand an event on to the bridge but its own: with no handler
    // installed, an update goes to the desktop's bridge.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(filter);
}

}  // namespace

void WindowlessAccessibilityFilter::install() {
    if (s_installed) return;
    s_installed = true;
    s_earlier = QAccessible::installUpdateHandler(filter);
}

bool WindowlessAccessibilityFilter::reachesTheDesktop(const QAccessibleEvent& event) {
    const auto* item = qobject_cast<const QQuickItem*>(event.object());
    return !item || item->window() != nullptr;
}

}  // namespace nimbril
