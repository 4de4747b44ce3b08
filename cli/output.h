#pragma once
// The ends of a running command's output, reduced to its latest meaningful line and progress.

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "cli/progress.h"

namespace nimbril::vesk {

// What the reporter reads once a second.
struct Snapshot {
    std::string line;
    bool progress = false;  // progress display is on
    double fraction = 0;
    std::string step;  // the line, when it carried the latest reading and progress is on

    bool operator==(const Snapshot&) const = default;
};

class Outputs;

// The kept end of one output source.
class Tail {
public:
    explicit Tail(Outputs& owner) : m_owner(owner) {}
    // Keeps the bytes; always takes all of them.
    void write(std::string_view bytes);

private:
    friend class Outputs;
    Outputs& m_owner;
    std::string m_buf;
    bool m_truncated = false;
    std::uint64_t m_lastInk = 0;
};

// All tails of one run, behind one lock shared by the run's loop and the reporter's task.
class Outputs {
public:
    inline static constexpr std::size_t kTailLimit = 32768;
    inline static constexpr std::size_t kTailKeep = 16384;

    // A new tail, after the existing ones.
    Tail& stream();
    Snapshot snapshot();

private:
    friend class Tail;
    std::mutex m_mutex;
    std::deque<std::unique_ptr<Tail>> m_streams;
    std::uint64_t m_writes = 0;
    std::string m_last;
    ProgressState m_progress;
};

// The last line of the bytes that shows something, as plain text.
std::string lastLine(std::string_view bytes, bool truncated);

// What a terminal would show of one line: the text after the last carriage return, white space collapsed.
std::string meaningful(std::string_view line);

// Terminal output as plain text: escape sequences gone, backspaces applied, tabs as spaces.
std::string plainText(std::string_view bytes);

struct EscapeSequence {
    std::size_t length = 1;
    bool clearsLine = false;  // moves to the start of the line or erases the whole line
};

// The escape sequence at the start of `bytes`, which begin with the escape byte.
EscapeSequence escapeLength(std::string_view bytes);

}  // namespace nimbril::vesk
