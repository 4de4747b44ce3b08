#include "app/platform/x11/x11_selection_text.h"

#include <poll.h>

#include <algorithm>
#include <functional>

namespace nimbril {
namespace {

using Clock = std::chrono::steady_clock;

// Waits for the first event `wanted` takes, until `deadline`; the others are let go.
XcbReply<xcb_generic_event_t> waitFor(xcb_connection_t* c, Clock::time_point deadline,
                                      const std::function<bool(const xcb_generic_event_t&)>& wanted) {
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            XcbReply<xcb_generic_event_t> held(event);
            if (wanted(*held)) return held;
        }
        if (xcb_connection_has_error(c)) return nullptr;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return nullptr;
        pollfd ready{xcb_get_file_descriptor(c), POLLIN, 0};
        ::poll(&ready, 1, int(std::min<long long>(left, 1000)));
    }
}

int kind(const xcb_generic_event_t& event) { return event.response_type & ~0x80; }

}  // namespace

X11SelectionText::X11SelectionText(std::unique_ptr<XcbConnection> connection) : m_connection(std::move(connection)) {
    xcb_connection_t* c = m_connection->get();
    m_window = xcb_generate_id(c);
    // Unseen, and told of its properties' changes, as a transfer in parts needs.
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, m_window, m_connection->root(), 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    xcb_flush(c);
}

X11SelectionText::~X11SelectionText() {
    xcb_destroy_window(m_connection->get(), m_window);
    xcb_flush(m_connection->get());
}

SelectionBytes X11SelectionText::read(bool primary, std::chrono::milliseconds timeout, std::size_t limit) {
    using Outcome = SelectionBytes::Outcome;
    const auto none = [](Outcome outcome) { return SelectionBytes{outcome, {}}; };
    xcb_connection_t* c = m_connection->get();
    if (m_connection->hasError()) return none(Outcome::NotAsked);
    const xcb_atom_t selection = primary ? xcb_atom_t{XCB_ATOM_PRIMARY} : m_connection->atom("CLIPBOARD");
    const xcb_atom_t target = m_connection->atom("UTF8_STRING");
    const xcb_atom_t property = m_connection->atom("NIMBRIL_PASTE");
    const xcb_atom_t incremental = m_connection->atom("INCR");
    if (selection == XCB_ATOM_NONE || target == XCB_ATOM_NONE || property == XCB_ATOM_NONE)
        return none(Outcome::NotAsked);
    XcbReply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr));
    if (!owner) return none(Outcome::NotAsked);
    if (owner->owner == XCB_WINDOW_NONE) return none(Outcome::NoOwner);

    const Clock::time_point deadline = Clock::now() + timeout;
    xcb_convert_selection(c, m_window, selection, target, property, XCB_CURRENT_TIME);
    xcb_flush(c);
    auto notified = waitFor(c, deadline, [&](const xcb_generic_event_t& event) {
        return kind(event) == XCB_SELECTION_NOTIFY &&
               reinterpret_cast<const xcb_selection_notify_event_t&>(event).requestor == m_window;
    });
    if (!notified) return none(m_connection->hasError() ? Outcome::NotAsked : Outcome::NoAnswer);
    if (reinterpret_cast<xcb_selection_notify_event_t*>(notified.get())->property == XCB_ATOM_NONE)
        return none(Outcome::NotOffered);

    // Each read takes the property away, which asks a program sending in parts for the next one.
    const auto take = [&]() -> XcbReply<xcb_get_property_reply_t> {
        const std::uint32_t words = std::uint32_t(std::min<std::size_t>(limit / 4 + 1, 0x3FFFFFFF));
        return XcbReply<xcb_get_property_reply_t>(xcb_get_property_reply(
            c, xcb_get_property(c, 1, m_window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, words), nullptr));
    };
    XcbReply<xcb_get_property_reply_t> first = take();
    if (!first || (first->format != 8 && first->type != incremental)) return none(Outcome::NotOffered);
    SelectionBytes read{Outcome::Read, {}};
    std::string& bytes = read.bytes;
    if (first->type != incremental) {
        if (first->bytes_after > 0) return none(Outcome::TooLong);
        const auto* value = static_cast<const char*>(xcb_get_property_value(first.get()));
        bytes.assign(value, std::size_t(xcb_get_property_value_length(first.get())));
        return bytes.size() <= limit ? read : none(Outcome::TooLong);
    }
    for (;;) {
        auto changed = waitFor(c, deadline, [&](const xcb_generic_event_t& event) {
            if (kind(event) != XCB_PROPERTY_NOTIFY) return false;
            const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
            return notify.window == m_window && notify.atom == property && notify.state == XCB_PROPERTY_NEW_VALUE;
        });
        XcbReply<xcb_get_property_reply_t> part = changed ? take() : nullptr;
        if (!part) return none(Outcome::BrokenOff);
        if (part->bytes_after > 0) return none(Outcome::TooLong);
        const int length = xcb_get_property_value_length(part.get());
        if (length == 0) return read;
        if (bytes.size() + std::size_t(length) > limit) return none(Outcome::TooLong);
        bytes.append(static_cast<const char*>(xcb_get_property_value(part.get())), std::size_t(length));
    }
}

}  // namespace nimbril
