#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace nimbril {

// Cuts a child's output into the pieces its handlers receive: each line whole with its line feed,
// however the bytes were split between reads; a line longer than the limit in pieces of the limit;
// and the bytes after the last line feed once the output ends.
class OutputLines {
public:
    using Piece = std::function<void(std::string)>;

    explicit OutputLines(std::size_t maxLineBytes);

    // Takes the bytes of one read and hands on every piece they complete.
    void append(std::string_view bytes, const Piece& piece);
    // The output ended: hands on what is left of an unfinished line, if anything.
    void finish(const Piece& piece);

private:
    std::size_t m_maxLineBytes;
    std::string m_partial;  // always shorter than the limit between calls
};

}  // namespace nimbril
