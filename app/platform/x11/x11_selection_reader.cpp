#include "app/platform/x11/x11_selection_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <xcb/xfixes.h>

#include <algorithm>
#include <map>

namespace nimbril {
namespace {

using Clock = std::chrono::steady_clock;
using Outcome = SelectionBytes::Outcome;

int kind(const xcb_generic_event_t& event) { return event.response_type & ~0x80; }

std::string latin1AsUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        if (value < 0x80) {
            text += byte;
        } else {
            text += char(0xC0 | (value >> 6));
            text += char(0x80 | (value & 0x3F));
        }
    }
    return text;
}

// How X names the texts an owner offers, in the order they are asked for; each of them is
// "text/plain" to the forms' readers. COMPOUND_TEXT comes before STRING, which has only Latin-1.
constexpr std::string_view kTextTargets[] = {
    "UTF8_STRING", "text/plain;charset=utf-8", "COMPOUND_TEXT", "TEXT", "STRING", "text/plain"};
// How much of a value one reply brings: a long value is read in parts of this many 32-bit words,
// so that no more than one part is held beside the text.
constexpr std::uint32_t kWordsAtOnce = 1 << 18;
// At its end the reader lets a transfer it gave up finish for no longer than this, each part
// within the shorter of its answer time and this.
constexpr std::chrono::milliseconds kFinishingAtEnd{2000};
constexpr std::chrono::milliseconds kPartAtEnd{500};

}  // namespace

struct X11SelectionReader::Listener {
    std::function<void(bool)> ownerChanged;
};

// The one request under way: what its answer must carry to be taken for it, and what came.
struct X11SelectionReader::Transfer {
    xcb_atom_t target = XCB_ATOM_NONE;
    xcb_atom_t property = XCB_ATOM_NONE;
    xcb_timestamp_t time = 0;
    bool notified = false;
    xcb_atom_t answeredProperty = XCB_ATOM_NONE;
    bool incremental = false;
    bool partReady = false;
};

struct X11SelectionReader::Transferred {
    SelectionBytes read;
    std::uint8_t format = 0;
    // The type the owner gave its value.
    xcb_atom_t type = XCB_ATOM_NONE;
};

std::unique_ptr<X11SelectionReader> X11SelectionReader::open(std::unique_ptr<XcbConnection> connection, Options options,
                                                             Post post) {
    if (!connection || connection->hasError()) return nullptr;
    xcb_connection_t* c = connection->get();
    const auto* extension = xcb_get_extension_data(c, &xcb_xfixes_id);
    if (!extension || !extension->present) return nullptr;
    // The server answers XFixes requests only after the client has told the version it speaks.
    XcbReply<xcb_xfixes_query_version_reply_t> version(
        xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 1, 0), nullptr));
    if (!version) return nullptr;
    return std::unique_ptr<X11SelectionReader>(
        new X11SelectionReader(std::move(connection), options, std::move(post), extension->first_event));
}

X11SelectionReader::X11SelectionReader(std::unique_ptr<XcbConnection> connection, Options options, Post post,
                                       std::uint8_t xfixesEvent)
    : m_connection(std::move(connection)),
      m_options(options),
      m_post(std::move(post)),
      m_xfixesEvent(xfixesEvent),
      m_listener(std::make_shared<Listener>()),
      m_listenerWhileOpen(m_listener),
      m_compoundText(m_connection->displayName()) {
    xcb_connection_t* c = m_connection->get();
    m_selection = m_options.primary ? xcb_atom_t{XCB_ATOM_PRIMARY} : m_connection->atom("CLIPBOARD");
    m_timeProperty = m_connection->atom("NIMBRIL_SELECTION_TIME");
    m_incremental = m_connection->atom("INCR");
    // Interned before the thread starts: from then on only the thread uses the connection.
    for (const std::string_view name : kTextTargets) m_connection->atom(std::string(name));
    m_connection->atom("TARGETS");
    m_window = xcb_generate_id(c);
    // Unseen, and told of its properties' changes, as the server's time and a transfer in parts need.
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, m_window, m_connection->root(), 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    xcb_xfixes_select_selection_input(c, m_connection->root(), m_selection,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    xcb_flush(c);
    if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) m_wake[0] = m_wake[1] = -1;
    m_thread = std::thread([this] { serve(); });
}

X11SelectionReader::~X11SelectionReader() {
    m_listener.reset();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    if (m_wake[1] >= 0) {
        const char byte = 0;
        [[maybe_unused]] const auto written = ::write(m_wake[1], &byte, 1);
    }
    if (m_thread.joinable()) m_thread.join();
    xcb_destroy_window(m_connection->get(), m_window);
    xcb_flush(m_connection->get());
    for (const int fd : m_wake)
        if (fd >= 0) ::close(fd);
}

void X11SelectionReader::onOwnerChange(std::function<void(bool ours)> changed) {
    m_listener->ownerChanged = std::move(changed);
}

void X11SelectionReader::answer(std::function<void()> task) { m_post(std::move(task)); }

void X11SelectionReader::enqueue(std::function<void()> run) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back({std::move(run)});
    }
    if (m_wake[1] >= 0) {
        const char byte = 0;
        [[maybe_unused]] const auto written = ::write(m_wake[1], &byte, 1);
    }
}

void X11SelectionReader::serve() {
    for (;;) {
        std::function<void()> run;
        for (;;) {
            const bool connected = pump(nullptr);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_stop) break;
                if (!m_jobs.empty()) {
                    run = std::move(m_jobs.front().run);
                    m_jobs.pop_front();
                    break;
                }
            }
            // A broken connection still answers every request, at once, that it cannot ask.
            pollfd ready[2] = {{m_wake[0], POLLIN, 0}, {xcb_get_file_descriptor(m_connection->get()), POLLIN, 0}};
            ::poll(ready, connected ? 2 : 1, connected ? -1 : 1000);
            char drained[64];
            while (m_wake[0] >= 0 && ::read(m_wake[0], drained, sizeof drained) > 0) {
            }
        }
        if (!run) break;
        run();
    }
    // An owner left in the middle of a transfer waits for its requestor for ever, and serves
    // nobody else meanwhile: its window goes with the reader.
    waitForDiscards(std::nullopt, std::min(m_options.answerTime, kPartAtEnd), Clock::now() + kFinishingAtEnd, false);
}

bool X11SelectionReader::pump(Transfer* transfer) {
    xcb_connection_t* c = m_connection->get();
    if (m_connection->hasError()) return false;
    // Sent before the events are read, and never after: a flush may read what the server sent
    // into the connection's queue, where the wait that follows would not see it.
    xcb_flush(c);
    while (XcbReply<xcb_generic_event_t> event{xcb_poll_for_event(c)}) {
        const int type = kind(*event);
        if (type == m_xfixesEvent + XCB_XFIXES_SELECTION_NOTIFY) {
            const auto& notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t&>(*event);
            if (notify.selection != m_selection) continue;
            // A new hand, or the same program taking it anew: it may answer this time.
            m_ownerSince = notify.selection_timestamp;
            if (notify.subtype != XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER || notify.owner == XCB_NONE) continue;
            const bool ours =
                m_options.ownClient && (notify.owner & ~m_options.ownClient->second) == m_options.ownClient->first;
            answer([listener = m_listenerWhileOpen, ours] {
                if (const auto open = listener.lock(); open && open->ownerChanged) open->ownerChanged(ours);
            });
        } else if (type == XCB_SELECTION_NOTIFY) {
            const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(*event);
            if (notify.requestor != m_window) continue;
            if (transfer && !transfer->notified && notify.selection == m_selection &&
                notify.target == transfer->target && notify.time == transfer->time &&
                (notify.property == transfer->property || notify.property == XCB_ATOM_NONE)) {
                transfer->notified = true;
                transfer->answeredProperty = notify.property;
            } else if (notify.property != XCB_ATOM_NONE && (!transfer || notify.property != transfer->property)) {
                // A late answer to a request that gave up, in a property no request uses again. One
                // that starts a transfer in parts is let finish.
                XcbReply<xcb_get_property_reply_t> value(xcb_get_property_reply(
                    c, xcb_get_property(c, 0, m_window, notify.property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr));
                if (value && value->type == m_incremental) discardRest(notify.property, XCB_WINDOW_NONE);
                xcb_delete_property(c, m_window, notify.property);
                xcb_flush(c);
            }
        } else if (type == XCB_PROPERTY_NOTIFY) {
            const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(*event);
            if (notify.window != m_window) continue;
            if (notify.atom == m_timeProperty) {
                m_heardTime = notify.time;
            } else if (notify.state != XCB_PROPERTY_NEW_VALUE) {
                continue;
            } else if (transfer && transfer->incremental && notify.atom == transfer->property) {
                transfer->partReady = true;
            } else if (std::any_of(m_discarding.begin(), m_discarding.end(),
                                   [&](const Discard& discard) { return discard.property == notify.atom; })) {
                discardPart(notify.atom);
            }
        }
    }
    return !m_connection->hasError();
}

bool X11SelectionReader::waitFor(const std::function<bool()>& done, Transfer* transfer, Clock::time_point until,
                                 bool heedStop) {
    for (;;) {
        const bool connected = pump(transfer);
        if (done()) return true;
        if (!connected) return false;
        if (heedStop && stopping()) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) return false;
        pollfd ready[2] = {{xcb_get_file_descriptor(m_connection->get()), POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        ::poll(ready, 2, int(std::min<long long>(left, 1000)));
        if (ready[1].revents & POLLIN) {
            // Only a stop needs an answer here: new requests wait in the queue.
            char drained[64];
            while (::read(m_wake[0], drained, sizeof drained) > 0) {
            }
        }
    }
}

std::optional<xcb_timestamp_t> X11SelectionReader::serverTime() {
    // Appending nothing to a property of our own makes the server tell its time.
    m_heardTime.reset();
    xcb_change_property(m_connection->get(), XCB_PROP_MODE_APPEND, m_window, m_timeProperty, XCB_ATOM_STRING, 8, 0,
                        nullptr);
    waitFor([this] { return m_heardTime.has_value(); }, nullptr, Clock::now() + m_options.answerTime);
    return m_heardTime;
}

xcb_atom_t X11SelectionReader::freeProperty() {
    if (!m_freeProperties.empty()) {
        const xcb_atom_t property = m_freeProperties.back();
        m_freeProperties.pop_back();
        return property;
    }
    return m_connection->atom("NIMBRIL_SELECTION_" + std::to_string(m_propertiesMade++));
}

std::string X11SelectionReader::atomName(xcb_atom_t atom) {
    xcb_connection_t* c = m_connection->get();
    XcbReply<xcb_get_atom_name_reply_t> name(xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atom), nullptr));
    if (!name) return {};
    return std::string(xcb_get_atom_name_name(name.get()), std::size_t(xcb_get_atom_name_name_length(name.get())));
}

void X11SelectionReader::discardRest(xcb_atom_t property, xcb_window_t owner) {
    m_discardHeard = Clock::now();
    m_discarding.push_back({property, owner, true, m_discardHeard + m_options.drainTime});
    xcb_flush(m_connection->get());
}

void X11SelectionReader::forgetOverdueDiscards() {
    // Its property is never used again: the owner may still write to it.
    const Clock::time_point now = Clock::now();
    std::erase_if(m_discarding, [&](const Discard& discard) { return discard.until <= now; });
}

void X11SelectionReader::discardPart(xcb_atom_t property) {
    xcb_connection_t* c = m_connection->get();
    const auto found = std::find_if(m_discarding.begin(), m_discarding.end(),
                                    [&](const Discard& discard) { return discard.property == property; });
    if (found == m_discarding.end()) return;
    if (found->until <= Clock::now()) {
        forgetOverdueDiscards();
        return;
    }
    m_discardHeard = Clock::now();
    found->awaited = true;
    // Asked for none of its bytes, the server takes a part away only when it has none: the
    // owner's end, after which the property may serve another request.
    XcbReply<xcb_get_property_reply_t> part(xcb_get_property_reply(
        c, xcb_get_property(c, 1, m_window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr));
    if (!part || part->type == XCB_ATOM_NONE) return;
    if (part->bytes_after == 0) {
        m_discarding.erase(found);
        m_freeProperties.push_back(property);
        return;
    }
    xcb_delete_property(c, m_window, property);
    xcb_flush(c);
}

void X11SelectionReader::waitForDiscards(std::optional<xcb_window_t> owner, std::chrono::milliseconds partTime,
                                         Clock::time_point latest, bool heedStop) {
    const auto awaited = [&](const Discard& discard) { return discard.awaited && (!owner || discard.owner == *owner); };
    const auto pending = [&] { return std::any_of(m_discarding.begin(), m_discarding.end(), awaited); };
    for (;;) {
        forgetOverdueDiscards();
        if (!pending()) return;
        const Clock::time_point heard = m_discardHeard;
        Clock::time_point forgotten = Clock::time_point::max();
        for (const Discard& discard : m_discarding)
            if (awaited(discard)) forgotten = std::min(forgotten, discard.until);
        // Each part that comes starts the wait anew, up to the drain's end.
        if (waitFor([&] { return !pending() || m_discardHeard != heard; }, nullptr,
                    std::min({latest, heard + partTime, forgotten}), heedStop))
            continue;
        if (heedStop && stopping()) return;
        if (Clock::now() >= forgotten && Clock::now() < latest) continue;
        // An owner that stopped sending is not waited for again unless it sends once more; what
        // it sends is still taken away.
        for (Discard& discard : m_discarding)
            if (awaited(discard)) discard.awaited = false;
        return;
    }
}

bool X11SelectionReader::stopping() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_stop;
}

X11SelectionReader::Transferred X11SelectionReader::transfer(xcb_atom_t target, std::size_t limit) {
    xcb_connection_t* c = m_connection->get();
    const auto none = [](Outcome outcome) { return Transferred{{outcome, {}}, 0, XCB_ATOM_NONE}; };
    // An owner serves one transfer at a time: one given up goes on to its end before it is asked again.
    waitForDiscards(m_askedOwner, m_options.answerTime, Clock::time_point::max(), true);
    // The server's own time names this request, so that an answer to an earlier one is never
    // taken for it.
    const std::optional<xcb_timestamp_t> time = serverTime();
    if (!time) return none(Outcome::NotAsked);
    Transfer under{target, freeProperty(), *time};
    if (under.property == XCB_ATOM_NONE) return none(Outcome::NotAsked);
    xcb_delete_property(c, m_window, under.property);
    xcb_convert_selection(c, m_window, m_selection, target, under.property, *time);
    xcb_flush(c);
    if (!waitFor([&] { return under.notified; }, &under, Clock::now() + m_options.answerTime))
        return none(m_connection->hasError() ? Outcome::NotAsked : Outcome::NoAnswer);
    // A property is used again only by a request after one that ended: one that gave up may still
    // be written by its late owner, so it is let go of for good.
    const auto reuseProperty = [&] { m_freeProperties.push_back(under.property); };
    if (under.answeredProperty == XCB_ATOM_NONE) {
        reuseProperty();
        return none(Outcome::NotOffered);
    }
    // Its type and length first, and the size a transfer in parts announces.
    XcbReply<xcb_get_property_reply_t> head(xcb_get_property_reply(
        c, xcb_get_property(c, 0, m_window, under.property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1), nullptr));
    if (!head) return none(Outcome::NotAsked);
    if (head->type == XCB_ATOM_NONE) {
        reuseProperty();
        return none(Outcome::NotOffered);
    }
    const auto headLength = std::size_t(xcb_get_property_value_length(head.get()));
    if (head->type != m_incremental) {
        Transferred got = readWhole(under, headLength + head->bytes_after, limit, head->format, head->type);
        xcb_delete_property(c, m_window, under.property);
        xcb_flush(c);
        reuseProperty();
        return got;
    }
    std::uint32_t announced = 0;
    if (head->format == 32 && headLength >= 4)
        std::copy_n(static_cast<const char*>(xcb_get_property_value(head.get())), 4,
                    reinterpret_cast<char*>(&announced));
    head.reset();
    under.incremental = true;
    // Taking the announcement away asks for the first part.
    xcb_delete_property(c, m_window, under.property);
    if (announced > limit) {
        discardRest(under.property, m_askedOwner);
        return none(Outcome::TooLong);
    }
    xcb_flush(c);
    return readParts(under, limit);
}

X11SelectionReader::Transferred X11SelectionReader::readWhole(const Transfer& under, std::size_t size,
                                                              std::size_t limit, std::uint8_t format, xcb_atom_t type) {
    xcb_connection_t* c = m_connection->get();
    if (size > limit) return Transferred{{Outcome::TooLong, {}}, 0, XCB_ATOM_NONE};
    std::string bytes;
    bytes.reserve(size);
    for (std::uint32_t offset = 0; bytes.size() < size; offset += kWordsAtOnce) {
        XcbReply<xcb_get_property_reply_t> slice(xcb_get_property_reply(
            c, xcb_get_property(c, 0, m_window, under.property, XCB_GET_PROPERTY_TYPE_ANY, offset, kWordsAtOnce),
            nullptr));
        if (!slice) return Transferred{{Outcome::NotAsked, {}}, 0, XCB_ATOM_NONE};
        const auto length = std::size_t(xcb_get_property_value_length(slice.get()));
        // Changed while it was read: only its owner writes it, and only once.
        if (slice->type != type || length == 0) return Transferred{{Outcome::BrokenOff, {}}, 0, XCB_ATOM_NONE};
        bytes.append(static_cast<const char*>(xcb_get_property_value(slice.get())),
                     std::min(length, size - bytes.size()));
    }
    return Transferred{{Outcome::Read, std::move(bytes)}, format, type};
}

X11SelectionReader::Transferred X11SelectionReader::readParts(Transfer& under, std::size_t limit) {
    xcb_connection_t* c = m_connection->get();
    const auto giveUp = [&](Outcome outcome) {
        discardRest(under.property, m_askedOwner);
        return Transferred{{outcome, {}}, 0, XCB_ATOM_NONE};
    };
    std::string bytes;
    xcb_atom_t type = XCB_ATOM_NONE;
    for (;;) {
        under.partReady = false;
        // As long as the owner sends, each part in its time, however long the whole takes.
        if (!waitFor([&] { return under.partReady; }, &under, Clock::now() + m_options.answerTime))
            return giveUp(m_connection->hasError() ? Outcome::NotAsked : Outcome::BrokenOff);
        // Asked for no more than the limit leaves; a part read whole is taken away, which asks for
        // the next one.
        const std::size_t room = limit - bytes.size();
        const auto words = std::uint32_t(std::min<std::size_t>(room / 4 + 1, 0x3FFFFFFF));
        XcbReply<xcb_get_property_reply_t> part(xcb_get_property_reply(
            c, xcb_get_property(c, 1, m_window, under.property, XCB_GET_PROPERTY_TYPE_ANY, 0, words), nullptr));
        if (!part) return giveUp(Outcome::NotAsked);
        // A part gone before it was read ends nothing: the text broke off.
        if (part->type == XCB_ATOM_NONE) return giveUp(Outcome::BrokenOff);
        if (part->bytes_after > 0) {
            xcb_delete_property(c, m_window, under.property);
            return giveUp(part->format != 8 ? Outcome::BrokenOff : Outcome::TooLong);
        }
        if (part->format != 8) return giveUp(Outcome::BrokenOff);
        const auto length = std::size_t(xcb_get_property_value_length(part.get()));
        if (length == 0) {
            m_freeProperties.push_back(under.property);
            return Transferred{{Outcome::Read, std::move(bytes)}, 8, type};
        }
        if (length > room) return giveUp(Outcome::TooLong);
        type = part->type;
        bytes.append(static_cast<const char*>(xcb_get_property_value(part.get())), length);
    }
}

std::optional<std::string> X11SelectionReader::asUtf8(const Transferred& got, xcb_atom_t target) {
    if (got.format != 8) return std::nullopt;
    const xcb_atom_t utf8 = m_connection->atom("UTF8_STRING");
    const xcb_atom_t compound = m_connection->atom("COMPOUND_TEXT");
    // By the type the owner gave it in; a type that names no encoding (TEXT, text/plain) by the
    // one asked for. An owner may answer a text's target with what is no text (xclip gives an
    // image in its own type whatever is asked).
    xcb_atom_t form = got.type;
    if (form != utf8 && form != XCB_ATOM_STRING && form != compound) {
        const std::string type = atomName(got.type);
        if (type != "TEXT" && !type.starts_with("text/")) return std::nullopt;
        form = target;
    }
    if (form == XCB_ATOM_STRING) return latin1AsUtf8(got.read.bytes);
    if (form == compound) return m_compoundText.toUtf8(got.read.bytes);
    return got.read.bytes;
}

SelectionBytes X11SelectionReader::text(std::size_t limit) {
    for (const std::string_view name : kTextTargets) {
        const xcb_atom_t target = m_connection->atom(std::string(name));
        Transferred got = transfer(target, limit);
        if (got.read.outcome == Outcome::NotOffered) continue;
        if (got.read.outcome != Outcome::Read) return std::move(got.read);
        // A value that is no text of these forms: the owner may give it in another.
        std::optional<std::string> text = asUtf8(got, target);
        if (!text) continue;
        // Latin-1 and the character sets of COMPOUND_TEXT take more bytes as UTF-8.
        if (text->size() > limit) return {Outcome::TooLong, {}};
        return {Outcome::Read, std::move(*text)};
    }
    return {Outcome::NotOffered, {}};
}

std::optional<SelectionBytes> X11SelectionReader::ownerCheck() {
    xcb_connection_t* c = m_connection->get();
    pump(nullptr);
    if (m_connection->hasError()) return SelectionBytes{Outcome::NotAsked, {}};
    XcbReply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, m_selection), nullptr));
    if (!owner) return SelectionBytes{Outcome::NotAsked, {}};
    if (owner->owner == XCB_WINDOW_NONE) return SelectionBytes{Outcome::NoOwner, {}};
    m_askedOwner = owner->owner;
    if (m_unanswered && *m_unanswered == std::pair(owner->owner, m_ownerSince))
        return SelectionBytes{Outcome::NoAnswer, {}};
    return std::nullopt;
}

void X11SelectionReader::noteUnanswered(Outcome outcome) {
    if (outcome == Outcome::NoAnswer) m_unanswered = std::pair(m_askedOwner, m_ownerSince);
}

void X11SelectionReader::readText(std::size_t limit, std::function<void(SelectionBytes)> answer) {
    readTextThen(limit, [answer = std::move(answer)](SelectionBytes read) mutable -> std::function<void()> {
        return [answer = std::move(answer), read = std::move(read)]() mutable { answer(std::move(read)); };
    });
}

void X11SelectionReader::readTextThen(std::size_t limit, Finish finish) {
    enqueue([this, limit, finish = std::move(finish)]() mutable {
        SelectionBytes read;
        if (auto early = ownerCheck()) {
            read = std::move(*early);
        } else {
            read = text(limit);
            noteUnanswered(read.outcome);
        }
        this->answer([listener = m_listenerWhileOpen, task = finish(std::move(read))]() mutable {
            if (listener.lock()) task();
        });
    });
}

SelectionForms X11SelectionReader::forms(const SelectionFormsPlan& plan) {
    SelectionForms read;
    if (auto early = ownerCheck()) {
        read.outcome = early->outcome;
        return read;
    }
    const auto failed = [&](Outcome outcome) {
        noteUnanswered(outcome);
        read = SelectionForms{};
        read.outcome = outcome;
        return read;
    };
    Transferred targets = transfer(m_connection->atom("TARGETS"), 64 * 1024);
    if (targets.read.outcome != Outcome::Read) return failed(targets.read.outcome);
    if (targets.format != 32) return failed(Outcome::NotOffered);
    std::map<std::string, xcb_atom_t> offered;
    const std::string& list = targets.read.bytes;
    for (std::size_t at = 0; at + 4 <= list.size(); at += 4) {
        xcb_atom_t atom = 0;
        std::copy_n(list.data() + at, 4, reinterpret_cast<char*>(&atom));
        if (atom == XCB_ATOM_NONE) continue;
        std::string name = atomName(atom);
        if (!name.empty() && offered.emplace(name, atom).second) read.types.push_back(std::move(name));
    }
    const bool hasText = std::any_of(std::begin(kTextTargets), std::end(kTextTargets),
                                     [&](std::string_view name) { return offered.count(std::string(name)) > 0; });
    if (hasText && !offered.count("text/plain")) read.types.push_back("text/plain");
    const auto has = [&](const std::string& type) {
        return offered.count(type) > 0 || (type == "text/plain" && hasText);
    };
    read.outcome = Outcome::Read;
    for (const std::string& type : plan.privateTypes) {
        if (!has(type)) continue;
        read.isPrivate = true;
        return read;
    }
    for (const auto& [type, value] : plan.privateValues) {
        if (!offered.count(type)) continue;
        Transferred got = transfer(offered[type], value.size() + 1);
        if (got.read.outcome == Outcome::NoAnswer) return failed(Outcome::NoAnswer);
        if (got.read.outcome == Outcome::Read && got.read.bytes == value) {
            read.isPrivate = true;
            return read;
        }
    }
    for (const auto& [type, limit] : plan.forms) {
        if (!has(type)) continue;
        SelectionBytes got = type == "text/plain" ? text(limit) : transfer(offered[type], limit).read;
        if (got.outcome == Outcome::NoAnswer) return failed(Outcome::NoAnswer);
        if (got.outcome == Outcome::Read) read.forms.emplace(type, std::move(got.bytes));
    }
    return read;
}

void X11SelectionReader::readForms(SelectionFormsPlan plan, std::function<void(SelectionForms)> answer) {
    enqueue([this, plan = std::move(plan), answer = std::move(answer)]() mutable {
        SelectionForms read = forms(plan);
        this->answer([listener = m_listenerWhileOpen, answer = std::move(answer), read = std::move(read)]() mutable {
            if (listener.lock()) answer(std::move(read));
        });
    });
}

}  // namespace nimbril
