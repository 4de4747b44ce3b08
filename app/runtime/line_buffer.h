#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace nimbril {

// Cuts a byte stream into lines ended by 0x0A (a carriage return stays part of its line). Each
// byte is looked at once, however a line is split across chunks. A line longer than the limit
// is dropped whole, with one report, even while it is still arriving.
class LineBuffer {
public:
    // Gets each complete line without its terminator; returns false to stop reading the chunk.
    using LineSink = std::function<bool(std::string_view)>;

    explicit LineBuffer(std::size_t maxLineBytes) : m_maxLineBytes(maxLineBytes) {}

    void append(std::string_view chunk, const LineSink& line, const std::function<void()>& overlong);
    // Forgets a partial line.
    void clear();

    std::size_t bufferedBytes() const { return m_partial.size(); }

private:
    std::size_t m_maxLineBytes;
    std::string m_partial;
    // The rest of an over-long line is being skipped up to its terminator.
    bool m_skipping = false;
};

}  // namespace nimbril
