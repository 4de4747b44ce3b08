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
#include "app/platform/x11/xcb_connection.h"

namespace nimbril {

// Reads another program's clipboard or primary selection on a thread and a connection of its own:
// on X11 each read is a request to that program, which may answer late, in slow parts or never,
// and the main thread must not wait for it. Every request is told apart from every other by its
// property and its server time, so an answer that comes after its request gave up is dropped,
// never taken for a later one. An owner that left a request unanswered is not asked again until
// the selection changes hands: one bounded wait for each change of owner, not one for each look.
class X11SelectionReader {
public:
    // Hands a task to the main thread, to be run there later.
    using Post = std::function<void(std::function<void()>)>;
    struct Options {
        bool primary = false;
        // How long the owner may take to answer a request, or to send each next part.
        std::chrono::milliseconds answerTime{5000};
        // The longest a transfer in parts may take in all.
        std::chrono::milliseconds transferTime{30000};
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

    // The text as the owner gives it, UTF-8 where it offers that (a text offered only as Latin-1
    // comes converted), or why there is none. `answer` runs once, on the main thread.
    void readText(std::size_t limit, std::function<void(SelectionBytes)> answer);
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
    struct MainSide;

    X11SelectionReader(std::unique_ptr<XcbConnection> connection, Options options, Post post, std::uint8_t xfixesEvent);
    void serve();
    void enqueue(std::function<void()> run);
    // Reads the events that have come; true while the reader goes on.
    bool pump(Transfer* transfer);
    bool waitFor(const std::function<bool()>& done, Transfer* transfer, std::chrono::steady_clock::time_point until);
    Transferred transfer(xcb_atom_t target, std::size_t limit);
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
    std::shared_ptr<MainSide> m_main;
    // What the reader thread hands its answers: it never changes, while the main thread lets
    // `m_main` go as the reader ends.
    const std::weak_ptr<MainSide> m_side;

    // The reader thread's own.
    std::vector<xcb_atom_t> m_properties;
    int m_propertiesMade = 0;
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
