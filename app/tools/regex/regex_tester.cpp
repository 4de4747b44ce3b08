#include "app/tools/regex/regex_tester.h"

#include <chrono>
#include <memory>

#include <unicode/brkiter.h>
#include <unicode/regex.h>
#include <unicode/unistr.h>

#include "app/base/whole_number.h"

namespace nimbril::RegexTester {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr auto kSearchTime = std::chrono::seconds(1);

const char* const kTooLong =
    "This pattern takes too long on this text: it backtracks a lot. Make it more specific, like [^,]+ instead of .*";
const char* const kInvalid = "This pattern isn\u2019t valid. Check its brackets, escapes and quantifiers.";

std::string regexUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

icu::UnicodeString regexWide(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

// The pattern's user-perceived characters, each as its UTF-8 text.
std::vector<std::string> graphemes(std::string_view text) {
    std::vector<std::string> pieces;
    const icu::UnicodeString unicode = regexWide(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !breaks) {
        for (int32_t i = 0; i < unicode.length();) {
            const int32_t next = unicode.moveIndex32(i, 1);
            pieces.push_back(regexUtf8(unicode.tempSubStringBetween(i, next)));
            i = next;
        }
        return pieces;
    }
    breaks->setText(unicode);
    for (int32_t start = breaks->first(), end = breaks->next(); end != icu::BreakIterator::DONE;
         start = end, end = breaks->next())
        pieces.push_back(regexUtf8(unicode.tempSubStringBetween(start, end)));
    return pieces;
}

bool allRegexDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// What a search shares with the engine's callbacks: the deadline and the caller's stop.
struct SearchWatch {
    SteadyClock::time_point deadline;
    const std::function<bool()>* stopped;
    bool timedOut = false;
    bool halted = false;

    bool goOn() {
        if (SteadyClock::now() > deadline)
            timedOut = true;
        else if (*stopped && (*stopped)())
            halted = true;
        return !timedOut && !halted;
    }
};

UBool onMatchProgress(const void* context, int32_t /*steps*/) {
    return static_cast<SearchWatch*>(const_cast<void*>(context))->goOn();
}

UBool onFindProgress(const void* context, int64_t /*index*/) {
    return static_cast<SearchWatch*>(const_cast<void*>(context))->goOn();
}

}  // namespace

std::pair<std::string, Flags> splitSlashes(std::string_view pattern, Flags flags) {
    const std::size_t last = pattern.rfind('/');
    if (pattern.size() < 2 || !pattern.starts_with('/') || last == 0) return {std::string(pattern), flags};
    const std::string_view suffix = pattern.substr(last + 1);
    if (suffix.find_first_not_of("gimsuyx") != std::string_view::npos) return {std::string(pattern), flags};
    for (char c : suffix) {
        if (c == 'i') flags.ignoreCase = true;
        if (c == 'm') flags.multiline = true;
        if (c == 's') flags.dotAll = true;
        if (c == 'x') flags.extended = true;
    }
    return {std::string(pattern.substr(1, last - 1)), flags};
}

std::optional<std::string> problem(std::string_view pattern) {
    const std::vector<std::string> g = graphemes(pattern);
    bool inClass = false;
    std::size_t classAt = 0;
    std::vector<std::size_t> opens;
    bool canRepeat = false;
    const auto at = [](std::size_t index) { return std::to_string(index + 1); };
    for (std::size_t i = 0; i < g.size(); ++i) {
        const std::string& c = g[i];
        if (c == "\\") {
            if (i + 1 == g.size()) return "A pattern can\u2019t end with a lone \\. Escape it as \\\\.";
            ++i;
            canRepeat = true;
            continue;
        }
        if (inClass) {
            if (c == "]") {
                inClass = false;
                canRepeat = true;
            }
            continue;
        }
        if (c == "[") {
            inClass = true;
            classAt = i;
            std::size_t next = i + 1;
            if (next < g.size() && g[next] == "^") ++next;
            if (next < g.size() && g[next] == "]") ++next;
            i = next - 1;
        } else if (c == "(") {
            opens.push_back(i);
            canRepeat = false;
        } else if (c == ")") {
            if (opens.empty()) return "The ) at position " + at(i) + " has no matching (.";
            opens.pop_back();
            canRepeat = true;
        } else if (c == "*" || c == "+" || c == "?") {
            const std::string before = i > 0 ? g[i - 1] : "";
            const bool lazyOrPossessive =
                c != "*" && (before == "*" || before == "+" || before == "?" || before == "}");
            const bool groupOption = c == "?" && before == "(";
            if (!canRepeat && !lazyOrPossessive && !groupOption)
                return "The " + c + " at position " + at(i) + " has nothing before it to repeat.";
            canRepeat = false;
        } else if (c == "{") {
            std::size_t close = i + 1;
            while (close < g.size() && g[close] != "}") ++close;
            std::string inside;
            for (std::size_t k = i + 1; k < close && k < g.size(); ++k) inside += g[k];
            const std::size_t comma = inside.find(',');
            const std::string_view low = std::string_view(inside).substr(0, comma);
            const std::string_view high =
                comma == std::string::npos ? std::string_view() : std::string_view(inside).substr(comma + 1);
            const bool counted = close < g.size() && allRegexDigits(low) && (high.empty() || allRegexDigits(high));
            if (!counted) {
                canRepeat = true;
                continue;
            }
            if (!canRepeat) return "The {\u2026} at position " + at(i) + " has nothing before it to repeat.";
            const auto least = naturalNumber<long long>(low);
            const auto most = high.empty() ? std::nullopt : naturalNumber<long long>(high);
            if (least && most && *least > *most)
                return "{" + inside + "} at position " + at(i) + " repeats at least more than at most.";
            canRepeat = false;
            i = close;
        } else if (c == "|" || c == "^") {
            canRepeat = false;
        } else {
            canRepeat = true;
        }
    }
    if (inClass) return "The [ at position " + at(classAt) + " is never closed with ].";
    if (!opens.empty()) return "The ( at position " + at(opens.back()) + " is never closed with ).";
    return std::nullopt;
}

std::map<int, std::string> groupNames(std::string_view pattern) {
    std::map<int, std::string> names;
    int group = 0;
    const auto isNameCharacter = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    };
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\\') {
            ++i;
        } else if (c == '[') {
            const std::size_t close = pattern.find(']', i + 1);
            if (close == std::string_view::npos) break;
            i = close;
        } else if (c == '(') {
            if (i + 1 >= pattern.size() || pattern[i + 1] != '?') {
                ++group;
                continue;
            }
            if (i + 2 >= pattern.size()) continue;
            const char third = pattern[i + 2];
            std::size_t start = 0;
            if (third == '<' || third == '\'')
                start = i + 3;
            else if (third == 'P')
                start = i + 4;
            else
                continue;
            if (i + 3 < pattern.size() && (pattern[i + 3] == '=' || pattern[i + 3] == '!')) continue;
            if (start >= pattern.size()) continue;
            ++group;
            std::size_t end = start;
            while (end < pattern.size() && isNameCharacter(pattern[end])) ++end;
            names[group] = std::string(pattern.substr(start, end - start));
        }
    }
    return names;
}

Result<Matches, Failure> run(std::string_view written, Flags given, std::string_view text,
                             const std::function<bool()>& stopped) {
    const auto [pattern, flags] = splitSlashes(written, given);
    if (auto mistake = problem(pattern)) return Failure{std::move(*mistake)};

    uint32_t options = 0;
    if (flags.ignoreCase) options |= UREGEX_CASE_INSENSITIVE;
    if (flags.multiline) options |= UREGEX_MULTILINE;
    if (flags.dotAll) options |= UREGEX_DOTALL;
    if (flags.extended) options |= UREGEX_COMMENTS;
    UErrorCode status = U_ZERO_ERROR;
    UParseError where;
    std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(regexWide(pattern), options, where, status));
    if (U_FAILURE(status) || !compiled) return Failure{kInvalid};
    const std::map<int, std::string> names = groupNames(pattern);

    const icu::UnicodeString subject = regexWide(text);
    std::unique_ptr<icu::RegexMatcher> matcher(compiled->matcher(subject, status));
    if (U_FAILURE(status) || !matcher) return Failure{kInvalid};
    SearchWatch watch{SteadyClock::now() + kSearchTime, &stopped};
    matcher->setMatchCallback(onMatchProgress, &watch, status);
    matcher->setFindProgressCallback(onFindProgress, &watch, status);
    if (U_FAILURE(status)) return Failure{kInvalid};

    const int32_t groups = matcher->groupCount();
    Matches found;
    while (true) {
        status = U_ZERO_ERROR;
        const bool more = matcher->find(status);
        if (watch.timedOut) return Failure{kTooLong};
        if (watch.halted || !more) break;
        // The engine gives up when its backtracking outgrows its memory: as slow a pattern as any.
        if (U_FAILURE(status)) return Failure{kTooLong};
        if (found.matches.size() == kKeptMatches) {
            found.truncated = true;
            break;
        }
        Match match;
        const int32_t start = matcher->start(status);
        const int32_t end = matcher->end(status);
        match.range = {start, end - start};
        match.text = regexUtf8(subject.tempSubStringBetween(start, end));
        for (int32_t k = 1; k <= groups; ++k) {
            const auto name = names.find(k);
            Group group{name != names.end() ? "<" + name->second + ">" : "$" + std::to_string(k), std::nullopt};
            const int32_t from = matcher->start(k, status);
            if (from >= 0) group.text = regexUtf8(subject.tempSubStringBetween(from, matcher->end(k, status)));
            match.groups.push_back(std::move(group));
        }
        found.matches.push_back(std::move(match));
    }
    return found;
}

}  // namespace nimbril::RegexTester
