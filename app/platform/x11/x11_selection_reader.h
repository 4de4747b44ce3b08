#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/platform/pasteboard/selection_bytes.h"
#include "app/platform/pasteboard/selection_forms.h"
#include "app/platform/x11/compound_text_converter.h"
#include "app/platform/x11/xcb_connection.h"

namespace nimbril {

// Reads another program's clipboard or primary selection on a thread and a connection of its own:
// on X11 each read is a request to that program, which may answer late, in slow parts or never,
// and the main thread must not wait for it. Every request is told apart from every other by its
// property and its server time, so an answer that comes after its request gave up is dropped,
// never taken for a later one. An owner that left a request unanswered is not asked again until
// the selection changes hands: one bounded wait for each change of owner, not one for each look.
// A transfer in parts that is no longer wanted (too long, or the reader ends) is still taken to
// its end and thrown away, since its owner serves nobody else until then; one that has not ended
// within the drain time is forgotten, no part of it taken away any more.
class X11SelectionReader {
public:
    // Hands a task to the main thread, to be run there later.
    using Post = std::function<void(std::function<void()>)>;
    struct Options {
        bool primary = false;
        // How long the owner may take to answer a request, or to send each next part: a transfer
        // in parts may take as long as its parts keep coming, up to the reader's limit.
        std::chrono::milliseconds answerTime{5000};
        // How long a transfer in parts that was given up is still taken away, part by part, before
        // it is forgotten: an owner that sends for ever would keep every later request to it waiting.
        std::chrono::milliseconds drainTime{15000};
        // The X client this process's windows belong to (resource base and mask), to tell our
        // own copies from another program's; none when it is not known.
        std::optional<std::pair<std::uint32_t, std::uint32_t>> ownClient;
    };

    // None when the connection lacks what reading needs (the XFixes extension tells owners).
    static std::unique_ptr<X11SelectionReader> open(std::unique_ptr<XcbConnection> connection, Options options,
                                                    Post post);
    // Gives up a request under way; answers not given yet are never given.
    ~X11SelectionReader();
    X11SelectionReader(const X11SelectionReader&) = delete;
    X11SelectionReader& operator=(const X11SelectionReader&) = delete;

    // The owner's text as UTF-8, or why there is none. UTF-8 is read as given; a text offered only
    // in another form (COMPOUND_TEXT, TEXT, STRING's Latin-1, text/plain) comes converted.
    // `answer` runs once, on the main thread.
    void readText(std::size_t limit, std::function<void(SelectionBytes)> answer);
    // The same, with `finish` run first on the reader's thread over what was read: it makes of it
    // what the main thread then runs (work as long as the text is done here, not there).
    using Finish = std::function<std::function<void()>(SelectionBytes)>;
    void readTextThen(std::size_t limit, Finish finish);
    // The types on offer and the forms of `plan` among them; see SelectionForms.
    void readForms(SelectionFormsPlan plan, std::function<void(SelectionForms)> answer);
    // Runs on the main thread each time a program takes the selection, told whether it was this one.
    void onOwnerChange(std::function<void(bool ours)> changed);

private:
    struct Job {
        std::function<void()> run;
    };
    struct Transfer;
    struct Transferred;
    struct Listener;

    X11SelectionReader(std::unique_ptr<XcbConnection> connection, Options options, Post post, std::uint8_t xfixesEvent);
    void serve();
    void enqueue(std::function<void()> run);
    // Reads the events that have come; true while the reader goes on.
    bool pump(Transfer* transfer);
    // Until `done`, `until`, a broken connection, or (with `heedStop`) the reader's end.
    bool waitFor(const std::function<bool()>& done, Transfer* transfer, std::chrono::steady_clock::time_point until,
                 bool heedStop = true);
    Transferred transfer(xcb_atom_t target, std::size_t limit);
    // A value of `size` bytes given whole, left in its property.
    Transferred readWhole(const Transfer& under, std::size_t size, std::size_t limit, std::uint8_t format,
                          xcb_atom_t type);
    Transferred readParts(Transfer& under, std::size_t limit);
    // Lets `owner`'s transfer in parts into `property` go on to its end, each part thrown away as it
    // comes (by the reader's events, while it waits for anything).
    void discardRest(xcb_atom_t property, xcb_window_t owner);
    void discardPart(xcb_atom_t property);
    // Until the transfers being thrown away (of `owner`, or all) have ended, while each part comes
    // within `partTime`, and no later than `latest`.
    void waitForDiscards(std::optional<xcb_window_t> owner, std::chrono::milliseconds partTime,
                         std::chrono::steady_clock::time_point latest, bool heedStop);
    bool stopping();
    std::optional<std::string> asUtf8(const Transferred& got, xcb_atom_t target);
    SelectionBytes text(std::size_t limit);
    SelectionForms forms(const SelectionFormsPlan& plan);
    // Who owns the selection now: NoOwner, or NoAnswer at once for an owner that left a request
    // unanswered and has not taken the selection anew since; none where asking may help.
    std::optional<SelectionBytes> ownerCheck();
    void noteUnanswered(SelectionBytes::Outcome outcome);
    std::optional<xcb_timestamp_t> serverTime();
    xcb_atom_t freeProperty();
    std::string atomName(xcb_atom_t atom);
    void answer(std::function<void()> task);

    std::unique_ptr<XcbConnection> m_connection;
    Options m_options;
    Post m_post;
    std::uint8_t m_xfixesEvent;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    xcb_atom_t m_selection = XCB_ATOM_NONE;
    xcb_atom_t m_timeProperty = XCB_ATOM_NONE;
    xcb_atom_t m_incremental = XCB_ATOM_NONE;
    int m_wake[2] = {-1, -1};
    // Who hears of new owners; it lives as long as answers may be given.
    std::shared_ptr<Listener> m_listener;
    // How the reader thread reaches it: it never changes, while the main thread lets `m_listener`
    // go as the reader ends, and no answer is given from then on.
    const std::weak_ptr<Listener> m_listenerWhileOpen;

    // The reader thread's own.
    std::vector<xcb_atom_t> m_freeProperties;
    int m_propertiesMade = 0;
    // Transfers in parts given up before their end, whose owners are let finish: the property
    // each one writes, and the owner.
    struct Discard {
        xcb_atom_t property = XCB_ATOM_NONE;
        xcb_window_t owner = XCB_WINDOW_NONE;
        // False once the owner stopped sending in its time: its parts are still taken away, but
        // nothing waits for them.
        bool awaited = true;
        // When it is forgotten.
        std::chrono::steady_clock::time_point until;
    };
    // Forgets the transfers being thrown away whose drain time is over.
    void forgetOverdueDiscards();
    std::vector<Discard> m_discarding;
    // When the last part of one of them came.
    std::chrono::steady_clock::time_point m_discardHeard;
    CompoundTextConverter m_compoundText;
    xcb_timestamp_t m_ownerSince = 0;
    xcb_window_t m_askedOwner = XCB_WINDOW_NONE;
    std::optional<std::pair<xcb_window_t, xcb_timestamp_t>> m_unanswered;
    std::optional<xcb_timestamp_t> m_heardTime;

    std::mutex m_mutex;
    std::deque<Job> m_jobs;
    bool m_stop = false;
    std::thread m_thread;
};

}  // namespace nimbril
