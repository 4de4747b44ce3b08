#pragma once
// xclip as another program holding the clipboard, and as another program reading it: a real owner
// that serves one transfer at a time and waits, for as long as it takes, for its requestor to take
// each part of a transfer in parts.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace nimbril::testing {

class XclipOwner {
public:
    // Takes the clipboard of `display` with `text`, given as `target` (xclip's default, UTF8_STRING,
    // when empty); `owns()` once it holds it.
    XclipOwner(const std::string& display, const std::string& text, const std::string& target = {});
    // Ends it, if it still runs.
    ~XclipOwner();
    XclipOwner(const XclipOwner&) = delete;
    XclipOwner& operator=(const XclipOwner&) = delete;

    bool owns() const { return m_owns; }

private:
    int m_pid = -1;
    bool m_owns = false;
};

// What another client reads from the clipboard of `display` as UTF8_STRING within `patience`,
// and how long it took; none when it did not end by then.
struct XclipRead {
    std::string bytes;
    std::chrono::milliseconds took{0};
};
std::optional<XclipRead> xclipRead(const std::string& display, std::chrono::milliseconds patience);

}  // namespace nimbril::testing
