#include "app/notch/drop/drag_pasteboard.h"

#include "app/base/file_url.h"

namespace nimbril {

void DragPasteboard::recordPress(Point at) {
    m_changeCountAtPress = m_port.changeCount();
    m_pressLocation = at;
}

void DragPasteboard::clearPress() {
    m_changeCountAtPress.reset();
    m_pressLocation.reset();
}

std::vector<std::string> DragPasteboard::currentFiles() {
    if (!m_changeCountAtPress) return {};
    const std::int64_t count = m_port.changeCount();
    if (count == *m_changeCountAtPress) return {};
    if (m_cached && m_cached->first == count) return m_cached->second;
    std::vector<std::string> files = fileURLsOf(m_port.items());
    if (!files.empty()) m_cached = std::make_pair(count, files);
    return files;
}

bool DragPasteboard::dragUnderway() const {
    return m_changeCountAtPress && m_port.changeCount() != *m_changeCountAtPress;
}

}  // namespace nimbril
