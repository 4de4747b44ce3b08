#pragma once
// Another program that owns the clipboard, on a connection and a thread of its own, so it answers
// while the test's main thread waits for it. How it answers is the test's choice.

#include "app/platform/x11/xcb_connection.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace nimbril::testing {

class SelectionOwner {
public:
    enum class Manner {
        // Takes the clipboard and never answers a request.
        Silent,
        // Gives `text` as UTF8_STRING, and tells TARGETS.
        Utf8,
        // As Utf8, each answer `delay` after its request.
        Late,
        // As Utf8, and a second answer to the same request `delay` later, of other bytes.
        AnswersTwice,
        // Offers no UTF8_STRING (answers with no property), only STRING with `text`, as an older
        // program does.
        LatinOnly,
        // Answers UTF8_STRING with 32-bit values.
        WrongFormat,
        // Sends `text` as UTF8_STRING in parts (INCR) of `partSize` bytes.
        InParts,
        // As InParts, but stops after the first part.
        BreaksOff,
        // As InParts, each part `delay` after the last was taken.
        SlowParts,
        // As InParts, `text` over and over, never coming to its end.
        Endless,
        // Offers `text` only as the target `form`, answered in the type `type` (`form` itself
        // when empty), and refuses every other target.
        OnlyForm,
    };
    struct Options {
        std::chrono::milliseconds delay{0};
        // The primary selection instead of the clipboard.
        bool primary = false;
        // The size a transfer in parts announces; the text's when none.
        std::optional<std::uint32_t> announced;
        std::string form;
        std::string type;
    };
    // Owns the clipboard of `display` from the moment it is made; `connected()` false when it could not.
    SelectionOwner(const std::string& display, Manner manner, std::string text = {}, std::size_t partSize = 1024);
    SelectionOwner(const std::string& display, Manner manner, std::string text, std::size_t partSize, Options options);
    ~SelectionOwner();
    SelectionOwner(const SelectionOwner&) = delete;
    SelectionOwner& operator=(const SelectionOwner&) = delete;

    bool connected() const { return m_owns; }
    // The targets asked for so far, by any program, in order.
    std::vector<std::string> requests();
    // How many transfers in parts it has sent to their end.
    int transfersEnded() const { return m_transfersEnded; }

private:
    struct Transfer;
    void serve();

    std::unique_ptr<XcbConnection> m_connection;
    Manner m_manner;
    std::string m_text;
    std::size_t m_partSize;
    Options m_options;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    bool m_owns = false;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_transfersEnded{0};
    std::mutex m_mutex;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};

}  // namespace nimbril::testing
