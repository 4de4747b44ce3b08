#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/platform/screens/screen_rect.h"

namespace nimbril {

// What the system tells of the drag in progress: a count that moves once per new drag, and the
// items the drag carries (the lines of its URI list) as far as they are known.
class DragPasteboardPort {
public:
    virtual ~DragPasteboardPort() = default;
    virtual std::int64_t changeCount() const = 0;
    virtual std::vector<std::string> items() const = 0;
};

// Which files are being dragged now, and where the left button last went down. A drag counts
// only when the pasteboard changed since the press (so a drag of old contents, or none, gives no
// files); the files are read once per change. Main thread only.
class DragPasteboard {
public:
    explicit DragPasteboard(const DragPasteboardPort& port) : m_port(port) {}

    void recordPress(Point at);
    // The button came up: no files until the next press. The cache stays.
    void clearPress();
    const std::optional<Point>& pressLocation() const { return m_pressLocation; }
    // File addresses only, one per cleaned path, as read. An empty read is not kept: the items
    // may not have reached us yet.
    std::vector<std::string> currentFiles();
    // A drag began after the press, and the button has not come up since.
    bool dragUnderway() const;

private:
    const DragPasteboardPort& m_port;
    std::optional<std::int64_t> m_changeCountAtPress;
    std::optional<Point> m_pressLocation;
    std::optional<std::pair<std::int64_t, std::vector<std::string>>> m_cached;
};

}  // namespace nimbril
