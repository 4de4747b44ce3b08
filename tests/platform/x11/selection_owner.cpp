#include "tests/platform/x11/selection_owner.h"

#include <poll.h>

#include <algorithm>
#include <optional>

namespace nimbril::testing {

namespace {

std::string atomName(xcb_connection_t* c, xcb_atom_t atom) {
    XcbReply<xcb_get_atom_name_reply_t> name(xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atom), nullptr));
    if (!name) return {};
    return std::string(xcb_get_atom_name_name(name.get()), std::size_t(xcb_get_atom_name_name_length(name.get())));
}

void notify(xcb_connection_t* c, const xcb_selection_request_event_t& request, xcb_atom_t property) {
    xcb_selection_notify_event_t event{};
    event.response_type = XCB_SELECTION_NOTIFY;
    event.time = request.time;
    event.requestor = request.requestor;
    event.selection = request.selection;
    event.target = request.target;
    event.property = property;
    xcb_send_event(c, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
}

}  // namespace

// A transfer in parts under way: the requestor's property, and how far the text went.
struct SelectionOwner::Transfer {
    xcb_window_t requestor = XCB_WINDOW_NONE;
    xcb_atom_t property = XCB_ATOM_NONE;
    std::size_t sent = 0;
    bool done = true;
};

SelectionOwner::SelectionOwner(const std::string& display, Manner manner, std::string text, std::size_t partSize)
    : SelectionOwner(display, manner, std::move(text), partSize, Options{}) {}

SelectionOwner::SelectionOwner(const std::string& display, Manner manner, std::string text, std::size_t partSize,
                               Options options)
    : m_manner(manner), m_text(std::move(text)), m_partSize(partSize), m_options(options) {
    auto opened = XcbConnection::open(display);
    if (!opened.ok()) return;
    m_connection = std::move(opened.value());
    xcb_connection_t* c = m_connection->get();
    m_window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, m_window, m_connection->root(), 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t clipboard = m_options.primary ? xcb_atom_t{XCB_ATOM_PRIMARY} : m_connection->atom("CLIPBOARD");
    xcb_set_selection_owner(c, m_window, clipboard, XCB_CURRENT_TIME);
    XcbReply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr));
    m_owns = owner && owner->owner == m_window;
    // Interned here, before the thread: the connection's atom table is not shared across threads.
    for (const char* name : {"UTF8_STRING", "TARGETS", "INCR", "STRING", "ATOM"}) m_connection->atom(name);
    if (!m_options.form.empty()) m_connection->atom(m_options.form);
    if (!m_options.type.empty()) m_connection->atom(m_options.type);
    m_thread = std::thread([this] { serve(); });
}

SelectionOwner::~SelectionOwner() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
}

std::vector<std::string> SelectionOwner::requests() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

void SelectionOwner::serve() {
    xcb_connection_t* c = m_connection->get();
    const xcb_atom_t utf8 = m_connection->atom("UTF8_STRING");
    const xcb_atom_t targets = m_connection->atom("TARGETS");
    const xcb_atom_t incremental = m_connection->atom("INCR");
    Transfer transfer;
    using Clock = std::chrono::steady_clock;
    // Answers held back until their time: the request, and the bytes to give.
    struct Held {
        Clock::time_point at;
        xcb_selection_request_event_t request;
        std::string bytes;
    };
    std::deque<Held> held;
    std::optional<Clock::time_point> partAt;
    const auto give = [&](const xcb_selection_request_event_t& request, const std::string& bytes) {
        const xcb_atom_t property = request.property == XCB_ATOM_NONE ? request.target : request.property;
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property, utf8, 8, std::uint32_t(bytes.size()),
                            bytes.data());
        notify(c, request, property);
        xcb_flush(c);
    };
    const auto putPart = [&] {
        if (m_manner == Manner::Endless && transfer.sent == m_text.size()) transfer.sent = 0;
        const std::size_t length = std::min(m_partSize, m_text.size() - transfer.sent);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, transfer.requestor, transfer.property, utf8, 8,
                            std::uint32_t(length), m_text.data() + transfer.sent);
        transfer.sent += length;
        // The last part is the empty one.
        transfer.done = length == 0;
        if (transfer.done) ++m_transfersEnded;
    };
    while (!m_stop && !xcb_connection_has_error(c)) {
        while (!held.empty() && held.front().at <= Clock::now()) {
            give(held.front().request, held.front().bytes);
            held.pop_front();
        }
        if (partAt && *partAt <= Clock::now()) {
            partAt.reset();
            putPart();
            xcb_flush(c);
        }
        while (xcb_generic_event_t* raw = xcb_poll_for_event(c)) {
            XcbReply<xcb_generic_event_t> event(raw);
            const int kind = event->response_type & ~0x80;
            if (kind == XCB_PROPERTY_NOTIFY) {
                const auto& changed = reinterpret_cast<const xcb_property_notify_event_t&>(*event);
                if (transfer.done || changed.window != transfer.requestor || changed.atom != transfer.property ||
                    changed.state != XCB_PROPERTY_DELETE)
                    continue;
                if (m_manner == Manner::BreaksOff && transfer.sent > 0) continue;
                if (m_manner == Manner::SlowParts && transfer.sent > 0) {
                    partAt = Clock::now() + m_options.delay;
                    continue;
                }
                putPart();
                xcb_flush(c);
                continue;
            }
            if (kind != XCB_SELECTION_REQUEST) continue;
            const auto& request = reinterpret_cast<const xcb_selection_request_event_t&>(*event);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_requests.push_back(atomName(c, request.target));
            }
            const xcb_atom_t property = request.property == XCB_ATOM_NONE ? request.target : request.property;
            switch (m_manner) {
                case Manner::Silent:
                    continue;
                case Manner::LatinOnly:
                case Manner::OnlyForm: {
                    const xcb_atom_t form = m_manner == Manner::LatinOnly ? xcb_atom_t{XCB_ATOM_STRING}
                                                                          : m_connection->atom(m_options.form);
                    if (request.target == targets) {
                        const xcb_atom_t offered[] = {targets, form};
                        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM, 32, 2,
                                            offered);
                    } else if (request.target == form) {
                        const xcb_atom_t type = m_options.type.empty() ? form : m_connection->atom(m_options.type);
                        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property, type, 8,
                                            std::uint32_t(m_text.size()), m_text.data());
                    } else {
                        break;
                    }
                    notify(c, request, property);
                    xcb_flush(c);
                    continue;
                }
                case Manner::Utf8:
                case Manner::Late:
                case Manner::AnswersTwice:
                    if (request.target == targets) {
                        const xcb_atom_t offered[] = {targets, utf8};
                        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM, 32, 2,
                                            offered);
                        notify(c, request, property);
                        xcb_flush(c);
                        continue;
                    }
                    if (request.target != utf8) break;
                    if (m_manner == Manner::Late) {
                        held.push_back({Clock::now() + m_options.delay, request, m_text});
                        continue;
                    }
                    give(request, m_text);
                    if (m_manner == Manner::AnswersTwice)
                        held.push_back({Clock::now() + m_options.delay, request, "again: " + m_text});
                    continue;
                case Manner::WrongFormat:
                    if (request.target != utf8) break;
                    {
                        const std::uint32_t values[] = {1, 2};
                        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property, utf8, 32, 2, values);
                    }
                    notify(c, request, property);
                    xcb_flush(c);
                    continue;
                case Manner::InParts:
                case Manner::BreaksOff:
                case Manner::SlowParts:
                case Manner::Endless:
                    if (request.target != utf8) break;
                    {
                        // Told when the requestor takes each part away.
                        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
                        xcb_change_window_attributes(c, request.requestor, XCB_CW_EVENT_MASK, &events);
                        const std::uint32_t size = m_options.announced.value_or(std::uint32_t(m_text.size()));
                        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property, incremental, 32, 1,
                                            &size);
                        transfer = Transfer{request.requestor, property, 0, false};
                    }
                    notify(c, request, property);
                    xcb_flush(c);
                    continue;
            }
            notify(c, request, XCB_ATOM_NONE);
            xcb_flush(c);
        }
        pollfd ready{xcb_get_file_descriptor(c), POLLIN, 0};
        ::poll(&ready, 1, 20);
    }
}

}  // namespace nimbril::testing
