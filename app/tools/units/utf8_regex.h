#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <unicode/regex.h>

namespace nimbril {

// An ICU regular expression run over UTF-8 text, with matches as byte offsets into that text.
// The compiled pattern is shared and read-only, so one expression may serve several threads.
// Every search is bounded in time and memory; one that reaches a bound finds nothing.
class Utf8Regex {
public:
    struct Span {
        std::size_t start = 0;
        std::size_t end = 0;
    };
    struct Match {
        Span whole;
        std::vector<std::optional<Span>> groups;  // index 0 is group 1

        // The text of group `n` (from 1), or none when it took no part.
        std::optional<std::string_view> group(std::string_view text, int n) const;
    };

    // `flags` are ICU's (UREGEX_CASE_INSENSITIVE). A pattern that does not compile is a
    // programming error: it matches nothing.
    explicit Utf8Regex(const char* pattern, std::uint32_t flags = 0);

    // The first match at or after byte `from`.
    std::optional<Match> find(std::string_view text, std::size_t from = 0) const;
    // A match that begins at the very start of the text.
    std::optional<Match> matchAtStart(std::string_view text) const;
    // Every match, left to right, without overlaps.
    std::vector<Match> findAll(std::string_view text) const;

private:
    std::optional<Match> run(std::string_view text, std::size_t from, bool atStart) const;

    std::unique_ptr<icu::RegexPattern> m_pattern;
};

}  // namespace nimbril
