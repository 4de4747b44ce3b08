#pragma once
// A drag source of the test's own, on its own X connection and thread: as its drag begins it
// owns the XDND selection with a list of file addresses, tells the XDND-aware top-level window under each
// point of its path that a drag of "text/uri-list" is there (enter, position, leave), drops,
// and answers the target's request for the list, as any file manager's drag would.

#include <xcb/xcb.h>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nimbril::testing {

class XdndDragSource {
public:
    XdndDragSource(const std::string& display, std::vector<std::string> uris);
    ~XdndDragSource();
    XdndDragSource(const XdndDragSource&) = delete;
    XdndDragSource& operator=(const XdndDragSource&) = delete;

    bool connected() const { return m_connection != nullptr; }
    // The drag begins: the source takes the drag selection, as it does once the button is down
    // and the pointer has moved far enough.
    void begin();
    // The drag is at this point of the root (pixels).
    void moveTo(int x, int y);
    // Drops where the drag is.
    void drop();
    // The pointer is this source's for the drag, as a file manager takes it: no other window sees
    // its moves or its button until it is let go.
    void grabPointer();
    void ungrabPointer();
    // Whether the server gave this source the pointer.
    bool holdsPointer() const { return m_grabbed.load(); }
    // The window that takes drags at this point of the root as the server has it now (0: none);
    // waits for the source's thread to ask.
    xcb_window_t awareAt(int x, int y);

    // The window the drag is over that takes drags (0: none).
    xcb_window_t target() const { return m_target.load(); }
    // The target's last answer accepted the drag.
    bool accepted() const { return m_accepted.load(); }
    // The target said the drop is done.
    bool finished() const { return m_finished.load(); }
    // How often the target asked for the list.
    int requests() const { return m_requests.load(); }

private:
    void run();
    void post(std::function<void()> command);
    void handle(xcb_generic_event_t* event);
    void send(xcb_window_t to, const char* message, std::uint32_t l1, std::uint32_t l2, std::uint32_t l3,
              std::uint32_t l4);
    xcb_atom_t atom(const char* name);
    xcb_window_t awareWindowAt(int x, int y);

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_window_t m_window = 0;
    std::vector<std::string> m_uris;
    std::mutex m_mutex;
    std::deque<std::function<void()>> m_commands;
    std::atomic<bool> m_stop{false};
    std::atomic<xcb_window_t> m_target{0};
    std::atomic<bool> m_accepted{false};
    std::atomic<bool> m_finished{false};
    std::atomic<int> m_requests{0};
    std::atomic<bool> m_grabbed{false};
    std::thread m_thread;
};

}  // namespace nimbril::testing
