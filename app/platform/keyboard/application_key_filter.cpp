#include "app/platform/keyboard/application_key_filter.h"

#include "app/platform/keyboard/qt_key_event.h"

#include <QKeyEvent>
#include <QWindow>

namespace nimbril {

ApplicationKeyFilter::ApplicationKeyFilter(Handler handler, QObject* parent)
    : QObject(parent), m_handler(std::move(handler)) {}

bool ApplicationKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    // A press reaches its window first and is then passed on to items inside it, each passing
    // through here again; only the window's delivery counts, so each press is judged once.
    if (event->type() != QEvent::KeyPress || !qobject_cast<QWindow*>(watched)) return false;
    return m_handler(keyEvent(*static_cast<QKeyEvent*>(event)));
}

}  // namespace nimbril
