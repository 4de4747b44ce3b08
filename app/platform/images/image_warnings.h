#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace nimbril {

// What an image library warns while pictures are read, gathered so that the log hears of each
// file once: a picture cut short after its header warns for every row it lacks, tens of thousands
// of lines for one thumbnail. Safe from any thread: the library warns from its workers, which say
// nothing of the file they read, so a warning counts to every reading under way and is never
// surely any one file's.
class ImageWarnings {
public:
    using Reading = std::uint64_t;

    // A reading of `file` (a path, or words for a picture that has none) begins.
    Reading begin(std::string file);
    // The library said `message`. With no reading under way, the line to log, the first time only.
    std::optional<std::string> said(std::string_view message);
    // The reading ended: the line to log when it heard warnings and its file had none logged yet.
    std::optional<std::string> end(Reading reading);
    // Whether the library warned while the reading was under way, about its file or about another
    // read at the same time.
    bool warnedDuring(Reading reading) const;

    // Files whose warnings are remembered as logged; the oldest is forgotten past it.
    static constexpr std::size_t kRememberedFiles = 1024;
    // The longest part of a warning that is logged.
    static constexpr std::size_t kLongestMessage = 300;

private:
    struct Heard {
        std::string file;
        std::string first;
        std::uint64_t count = 0;
    };

    mutable std::mutex m_mutex;
    Reading m_next = 1;
    std::map<Reading, Heard> m_readings;
    std::set<std::string> m_logged;
    std::deque<std::string> m_loggedInOrder;
    bool m_loggedStray = false;
};

}  // namespace nimbril
