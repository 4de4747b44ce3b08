#include "cli/output.h"

#include "cli/text.h"

namespace nimbril::vesk {

namespace {

// A character above the space that a terminal would draw.
bool holdsInk(std::string_view bytes) {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[pos]);
        if (byte < 0x80) {
            if (byte > 0x20 && byte != 0x7F) return true;
            ++pos;
            continue;
        }
        const char32_t cp = decodeUtf8(bytes, pos);
        if (cp == kInvalidCodePoint) return true;  // shown as a replacement character
        if (cp >= 0x80 && cp <= 0x9F) continue;
        if (!isWhiteSpace(cp)) return true;
    }
    return false;
}

void eraseLastCharacter(std::string& out) {
    std::size_t start = out.size() - 1;
    while (start > 0 && out.size() - start < 4 && (static_cast<unsigned char>(out[start]) & 0xC0) == 0x80) --start;
    std::size_t pos = start;
    if (decodeUtf8(out, pos) != kInvalidCodePoint && pos == out.size())
        out.resize(start);
    else
        out.pop_back();
}

}  // namespace

void Tail::write(std::string_view bytes) {
    std::lock_guard lock(m_owner.m_mutex);
    ++m_owner.m_writes;
    if (holdsInk(bytes)) m_lastInk = m_owner.m_writes;
    m_buf.append(bytes);
    if (m_buf.size() > Outputs::kTailLimit) {
        m_buf.erase(0, m_buf.size() - Outputs::kTailKeep);
        m_truncated = true;
    }
}

Tail& Outputs::stream() {
    std::lock_guard lock(m_mutex);
    m_streams.push_back(std::make_unique<Tail>(*this));
    return *m_streams.back();
}

Snapshot Outputs::snapshot() {
    std::lock_guard lock(m_mutex);
    std::uint64_t mark = 0;
    for (const auto& tail : m_streams) {
        if (tail->m_lastInk <= mark) continue;
        if (std::string line = lastLine(tail->m_buf, tail->m_truncated); !line.empty()) {
            m_last = std::move(line);
            mark = tail->m_lastInk;
        }
    }
    const bool reading = m_progress.observe(m_last);
    Snapshot snapshot;
    snapshot.line = m_last;
    snapshot.progress = m_progress.on();
    snapshot.fraction = m_progress.fraction();
    if (reading && m_progress.on()) snapshot.step = m_last;
    return snapshot;
}

std::string lastLine(std::string_view bytes, bool truncated) {
    if (truncated)
        if (const auto newline = bytes.find('\n'); newline != std::string_view::npos) bytes.remove_prefix(newline + 1);
    const std::string text = plainText(bytes);
    std::size_t end = text.size();
    while (true) {
        const std::size_t newline = end == 0 ? std::string::npos : text.rfind('\n', end - 1);
        const std::size_t start = newline == std::string::npos ? 0 : newline + 1;
        if (std::string line = meaningful(std::string_view(text).substr(start, end - start)); !line.empty())
            return line;
        if (newline == std::string::npos) return {};
        end = newline;
    }
}

std::string meaningful(std::string_view line) {
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (const auto cr = line.rfind('\r'); cr != std::string_view::npos) line.remove_prefix(cr + 1);
    return collapseSpace(line);
}

std::string plainText(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == 27) {
            const EscapeSequence sequence = escapeLength(bytes.substr(i));
            if (sequence.clearsLine) out += '\r';
            i += sequence.length;
            continue;
        }
        if (byte == 8) {
            if (!out.empty() && out.back() != '\n' && out.back() != '\r') eraseLastCharacter(out);
        } else if (byte == 9) {
            out += ' ';
        } else if (byte == 10 || byte == 13 || (byte >= 32 && byte <= 126) || byte >= 128) {
            out += static_cast<char>(byte);
        }
        ++i;
    }
    return withoutInvalidUtf8(out);
}

EscapeSequence escapeLength(std::string_view bytes) {
    if (bytes.size() < 2) return {bytes.size(), false};
    const char second = bytes[1];
    if (std::string_view("#%()*+").find(second) != std::string_view::npos)
        return {std::min<std::size_t>(3, bytes.size()), false};
    if (std::string_view("PX]^_").find(second) != std::string_view::npos) {
        for (std::size_t i = 2; i < bytes.size(); ++i) {
            if (bytes[i] == 7) return {i + 1, false};
            if (bytes[i] == 27 && i + 1 < bytes.size() && bytes[i + 1] == '\\') return {i + 2, false};
        }
        return {bytes.size(), false};
    }
    if (second == '[') {
        for (std::size_t i = 2; i < bytes.size(); ++i) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            if (byte >= 32 && byte <= 63) continue;
            const std::string_view parameters = bytes.substr(2, i - 2);
            const bool clears = (byte == 'G' && (parameters.empty() || parameters == "0" || parameters == "1")) ||
                                (byte == 'K' && parameters == "2");
            return {i + 1, clears};
        }
        return {bytes.size(), false};
    }
    return {2, false};
}

}  // namespace nimbril::vesk
