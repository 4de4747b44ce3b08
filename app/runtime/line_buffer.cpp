#include "app/runtime/line_buffer.h"

namespace nimbril {

void LineBuffer::append(std::string_view chunk, const LineSink& line, const std::function<void()>& overlong) {
    std::size_t at = 0;
    while (at < chunk.size()) {
        const std::size_t end = chunk.find('\n', at);
        const std::string_view piece =
            chunk.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        if (m_skipping) {
            if (end == std::string_view::npos) return;
            m_skipping = false;
        } else if (m_partial.size() + piece.size() > m_maxLineBytes) {
            m_partial.clear();
            m_partial.shrink_to_fit();
            m_skipping = end == std::string_view::npos;
            overlong();
            if (m_skipping) return;
        } else if (end == std::string_view::npos) {
            m_partial.append(piece);
            return;
        } else if (m_partial.empty()) {
            // The usual case: a whole line inside one chunk, handed on without a copy.
            if (!line(piece)) return;
        } else {
            m_partial.append(piece);
            const std::string whole = std::move(m_partial);
            m_partial.clear();
            if (!line(whole)) return;
        }
        at = end + 1;
    }
}

void LineBuffer::clear() {
    m_partial.clear();
    m_skipping = false;
}

}  // namespace nimbril
