#include "app/platform/x11/xcb_hot_key_grabber.h"

#include <QSocketNotifier>

#include "app/platform/hotkeys/x11_key_table.h"
#include "app/platform/x11/xcb_connection.h"

namespace nimbril {
namespace {

// Every combination of Caps Lock and Num Lock.
constexpr std::uint16_t kLockVariants[] = {0, 2, 16, 2 | 16};

}  // namespace

XcbHotKeyGrabber::XcbHotKeyGrabber(std::unique_ptr<XcbConnection> connection) : m_connection(std::move(connection)) {
    m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection->get()), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { readEvents(); });
}

XcbHotKeyGrabber::~XcbHotKeyGrabber() {
    for (const auto& [id, key] : m_grabs) ungrabKey(key.first, key.second);
    xcb_flush(m_connection->get());
}

bool XcbHotKeyGrabber::grab(std::uint32_t id, std::uint32_t keyCode, std::uint32_t modifiers) {
    ungrab(id);
    const auto keysym = x11Keysym(keyCode);
    if (!keysym || m_connection->hasError()) return false;
    const std::uint8_t keycode = m_connection->keycodeOf(*keysym);
    if (keycode == 0) return false;
    const std::uint16_t mask = x11Modifiers(modifiers);
    xcb_connection_t* c = m_connection->get();
    bool refused = false;
    for (const std::uint16_t locks : kLockVariants) {
        const xcb_void_cookie_t cookie = xcb_grab_key_checked(c, 1, m_connection->root(), mask | locks, keycode,
                                                              XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        // Another client holding the key answers BadAccess.
        if (XcbReply<xcb_generic_error_t> error{xcb_request_check(c, cookie)}) refused = true;
    }
    if (refused) {
        ungrabKey(keycode, mask);
        xcb_flush(c);
        return false;
    }
    m_grabs[id] = {keycode, mask};
    return true;
}

void XcbHotKeyGrabber::ungrab(std::uint32_t id) {
    const auto found = m_grabs.find(id);
    if (found == m_grabs.end()) return;
    ungrabKey(found->second.first, found->second.second);
    m_grabs.erase(found);
    xcb_flush(m_connection->get());
}

void XcbHotKeyGrabber::ungrabKey(std::uint8_t keycode, std::uint16_t mask) {
    for (const std::uint16_t locks : kLockVariants)
        xcb_ungrab_key(m_connection->get(), keycode, m_connection->root(), mask | locks);
}

void XcbHotKeyGrabber::readEvents() {
    xcb_connection_t* c = m_connection->get();
    if (m_connection->hasError()) {
        m_notifier->setEnabled(false);
        return;
    }
    while (XcbReply<xcb_generic_event_t> event{xcb_poll_for_event(c)}) {
        if ((event->response_type & 0x7f) != XCB_KEY_PRESS) continue;
        const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event.get());
        const std::uint16_t mask = press->state & ~kX11LockMasks & 0xff;
        for (const auto& [id, key] : m_grabs) {
            if (key.first != press->detail || key.second != mask) continue;
            // A copy of the id: the action may change the grabs.
            const std::uint32_t pressed = id;
            onPressed(pressed);
            break;
        }
    }
}

}  // namespace nimbril
