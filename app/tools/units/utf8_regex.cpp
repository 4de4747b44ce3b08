#include "app/tools/units/utf8_regex.h"

#include <unicode/utext.h>

namespace nimbril {
namespace {

// Bounds on one search, in the engine's own units (about ten thousand steps each) and bytes of
// backtracking memory: typed or pasted text can be megabytes long, and a search that reaches a
// bound finds nothing rather than holding the thread.
constexpr int32_t kSearchSteps = 300;
constexpr int32_t kBacktrackBytes = 1024 * 1024;

}  // namespace

std::optional<std::string_view> Utf8Regex::Match::group(std::string_view text, int n) const {
    if (n < 1 || static_cast<std::size_t>(n) > groups.size() || !groups[n - 1]) return std::nullopt;
    const Span span = *groups[n - 1];
    return text.substr(span.start, span.end - span.start);
}

Utf8Regex::Utf8Regex(const char* pattern, std::uint32_t flags) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError where{};
    m_pattern.reset(icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(pattern), flags, where, status));
    if (U_FAILURE(status)) m_pattern.reset();
}

std::optional<Utf8Regex::Match> Utf8Regex::find(std::string_view text, std::size_t from) const {
    return run(text, from, false);
}

std::optional<Utf8Regex::Match> Utf8Regex::matchAtStart(std::string_view text) const { return run(text, 0, true); }

std::vector<Utf8Regex::Match> Utf8Regex::findAll(std::string_view text) const {
    std::vector<Match> all;
    std::size_t from = 0;
    while (from <= text.size()) {
        auto match = run(text, from, false);
        if (!match) break;
        // An empty match moves on by one byte so the search always ends.
        from = match->whole.end > match->whole.start ? match->whole.end : match->whole.end + 1;
        all.push_back(std::move(*match));
    }
    return all;
}

std::optional<Utf8Regex::Match> Utf8Regex::run(std::string_view text, std::size_t from, bool atStart) const {
    if (!m_pattern) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    std::unique_ptr<icu::RegexMatcher> matcher(m_pattern->matcher(status));
    if (U_FAILURE(status) || !matcher) {
        utext_close(utext);
        return std::nullopt;
    }
    matcher->reset(utext);
    matcher->setTimeLimit(kSearchSteps, status);
    matcher->setStackLimit(kBacktrackBytes, status);
    const bool found = atStart ? matcher->lookingAt(status) : matcher->find(static_cast<int64_t>(from), status);
    std::optional<Match> match;
    if (found && U_SUCCESS(status)) {
        match.emplace();
        match->whole = {static_cast<std::size_t>(matcher->start64(status)),
                        static_cast<std::size_t>(matcher->end64(status))};
        for (int32_t g = 1; g <= matcher->groupCount(); ++g) {
            const int64_t start = matcher->start64(g, status);
            const int64_t end = matcher->end64(g, status);
            if (start < 0 || U_FAILURE(status))
                match->groups.emplace_back();
            else
                match->groups.emplace_back(Span{static_cast<std::size_t>(start), static_cast<std::size_t>(end)});
        }
    }
    matcher.reset();
    utext_close(utext);
    return match;
}

}  // namespace nimbril
