#include "app/platform/process/output_lines.h"

#include <algorithm>

namespace nimbril {

OutputLines::OutputLines(std::size_t maxLineBytes) : m_maxLineBytes(std::max<std::size_t>(maxLineBytes, 1)) {}

void OutputLines::append(std::string_view bytes, const Piece& piece) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t feed = bytes.find('\n', at);
        const std::size_t contentEnd = feed == std::string_view::npos ? bytes.size() : feed;
        const std::size_t room = m_maxLineBytes - m_partial.size();
        if (feed != std::string_view::npos && contentEnd - at <= room) {
            m_partial.append(bytes.substr(at, feed + 1 - at));
            piece(std::move(m_partial));
            m_partial.clear();
            at = feed + 1;
            continue;
        }
        const std::size_t taken = std::min(room, contentEnd - at);
        m_partial.append(bytes.substr(at, taken));
        at += taken;
        if (m_partial.size() == m_maxLineBytes) {
            piece(std::move(m_partial));
            m_partial.clear();
        }
    }
}

void OutputLines::finish(const Piece& piece) {
    if (m_partial.empty()) return;
    piece(std::move(m_partial));
    m_partial.clear();
}

}  // namespace nimbril
