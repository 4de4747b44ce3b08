#include "app/runtime/http_head_scanner.h"

#include "app/base/byte_words.h"

#include <algorithm>

namespace nimbril {
namespace {

// Whether the bytes of a request line hold its method and the space after it; the one empty
// line a request may start with is passed over.
bool pastTheMethod(std::string_view line) {
    if (line.starts_with("\r\n")) line.remove_prefix(2);
    const std::size_t method = line.find_first_not_of(' ');
    return method != std::string_view::npos && line.find(' ', method) != std::string_view::npos;
}

}  // namespace

HTTPHeadScanner::Scan HTTPHeadScanner::scan(std::string_view bytes) {
    using State = Scan::State;
    if (m_last.state != State::more) return m_last;
    for (; m_scanned < bytes.size(); ++m_scanned) {
        // Bytes other than CR and LF, most of a head, are passed over in a tight loop while no line
        // end is under way; one at the limit or past it is left to the checks below.
        if (m_matched == 0) {
            const std::size_t end = std::min(bytes.size(), m_limit);
            while (m_scanned + byte_words::kSize <= end) {
                const std::uint64_t word = byte_words::load(bytes.data() + m_scanned);
                if (byte_words::anyEqual(word, '\r') || byte_words::anyEqual(word, '\n')) break;
                m_scanned += byte_words::kSize;
            }
            while (m_scanned < end && bytes[m_scanned] != '\r' && bytes[m_scanned] != '\n') ++m_scanned;
            if (m_scanned == bytes.size()) break;
        }
        const char c = bytes[m_scanned];
        // A CR must be followed by LF, and an LF must follow a CR: with both held, the bytes
        // before the end are CR LF pairs and other bytes, and the end is found without looking back.
        const bool afterReturn = m_matched == 1 || m_matched == 3;
        if (afterReturn && c != '\n') {
            m_last = {State::refused, 0, HTTPProblem::returnWithoutLineFeed};
            return m_last;
        }
        if (!afterReturn && c == '\n') {
            m_last = {State::refused, 0, HTTPProblem::lineFeedWithoutReturn};
            return m_last;
        }
        if (c == '\n' && m_matched == 3) {
            ++m_scanned;
            m_last = {State::ended, m_scanned - 4, HTTPProblem::none};
            return m_last;
        }
        m_matched = c == '\r' || c == '\n' ? m_matched + 1 : 0;
        // The LF of an empty line first ends no request line.
        if (c == '\n' && m_scanned != 1) m_lineEnded = true;
        // The earliest the end could still start: right after the head bytes seen so far.
        if (m_scanned + 1 - static_cast<std::size_t>(m_matched) > m_limit) {
            // A request line that runs past the limit after its method is a target too long.
            const bool longTarget = !m_lineEnded && pastTheMethod(bytes.substr(0, m_scanned + 1));
            m_last = {State::refused, 0, longTarget ? HTTPProblem::targetTooLong : HTTPProblem::headTooLarge};
            return m_last;
        }
    }
    return m_last;
}

}  // namespace nimbril
