#include "app/tools/controls/held_text.h"

#include <algorithm>

namespace nimbril::HeldText {

namespace {

constexpr char16_t kParagraphBreak = u'\u2029';
constexpr char16_t kLineSeparator = u'\u2028';

// Characters the editor's document turns into a break of its own; its frame marks too, which no
// text should hold but one could.
bool breaksTheLine(char16_t c) {
    return c == u'\n' || c == u'\r' || c == kParagraphBreak || c == u'\uFDD0' || c == u'\uFDD1';
}

// How many characters of `text` from `at` the editor shows as one: two for a CRLF inside the
// first `length`.
std::size_t shownAsOne(std::u16string_view text, std::size_t length, std::size_t at) {
    return text[at] == u'\r' && at + 1 < length && text[at + 1] == u'\n' ? 2 : 1;
}

// Whether the editor's `shown` stands for the text's `held`: a break for a break, and a line
// separator for a line feed, which is how a typed Shift+Return stays after it went in.
bool standsFor(char16_t held, char16_t shown) {
    if (breaksTheLine(held)) return shown == kParagraphBreak || (held == u'\n' && shown == kLineSeparator);
    return shown == held;
}

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

std::size_t headLength(std::u16string_view text, std::size_t limit) {
    if (text.size() <= limit) return text.size();
    std::size_t length = limit;
    if (length > 0 && ((text[length - 1] == u'\r' && text[length] == u'\n') ||
                       (isHighSurrogate(text[length - 1]) && isLowSurrogate(text[length]))))
        --length;
    return length;
}

bool shows(std::u16string_view text, std::size_t length, std::u16string_view shown) {
    if (length > text.size()) return false;
    std::size_t at = 0;
    std::size_t drawn = 0;
    while (at < length) {
        if (drawn == shown.size() || !standsFor(text[at], shown[drawn])) return false;
        at += shownAsOne(text, length, at);
        ++drawn;
    }
    return drawn == shown.size();
}

std::u16string typed(std::u16string_view raw) {
    std::u16string text(raw);
    std::replace_if(
        text.begin(), text.end(), [](char16_t c) { return c == kParagraphBreak || c == kLineSeparator; }, u'\n');
    return text;
}

std::u16string replacedWhole(std::u16string_view raw, std::optional<std::u16string_view> pasted) {
    if (pasted && shows(*pasted, pasted->size(), raw)) return std::u16string(*pasted);
    return typed(raw);
}

std::optional<Edit> edited(std::u16string_view text, std::size_t shownLength, std::u16string_view before,
                           std::u16string_view after, std::size_t cursor, std::optional<std::u16string_view> pasted) {
    if (!shows(text, shownLength, before)) return std::nullopt;
    // The longest unchanged start and end, each no longer than the shorter text.
    const std::size_t common = std::min(before.size(), after.size());
    std::size_t start = 0;
    while (start < common && before[start] == after[start]) ++start;
    std::size_t end = 0;
    while (end < common && before[before.size() - 1 - end] == after[after.size() - 1 - end]) ++end;
    // The smallest edit keeps `kept` characters unchanged; of the ways to split them between
    // start and end, the one whose edit ends at the cursor.
    const std::size_t kept = std::min(start + end, common);
    const std::size_t fewestAtEnd = kept - std::min(start, kept);
    const std::size_t mostAtEnd = std::min(end, kept);
    const std::size_t atCursor = after.size() - std::min(cursor, after.size());
    const std::size_t unchangedEnd = std::clamp(atCursor, fewestAtEnd, mostAtEnd);
    const std::size_t unchangedStart = kept - unchangedEnd;
    const std::size_t removedEnd = before.size() - unchangedEnd;

    // Where those places of the editor's text lie in the held text.
    std::size_t at = 0;
    std::size_t from = 0;
    std::size_t to = 0;
    for (std::size_t drawn = 0; drawn <= removedEnd; ++drawn) {
        if (drawn == unchangedStart) from = at;
        if (drawn == removedEnd) {
            to = at;
            break;
        }
        at += shownAsOne(text, shownLength, at);
    }

    const std::u16string_view shownInserted =
        after.substr(unchangedStart, after.size() - unchangedEnd - unchangedStart);
    std::u16string inserted;
    if (pasted && shows(*pasted, pasted->size(), shownInserted)) {
        inserted = *pasted;
    } else {
        inserted = typed(shownInserted);
        // A line feed typed right after a lone CR would make a CRLF of the two, one break instead
        // of two: the new break takes the text's own line ending there.
        if (!inserted.empty() && inserted.front() == u'\n' && from > 0 && text[from - 1] == u'\r')
            inserted.front() = u'\r';
    }
    Edit edit;
    edit.text.reserve(text.size() - (to - from) + inserted.size());
    edit.text.append(text.substr(0, from)).append(inserted).append(text.substr(to));
    edit.shownLength = shownLength - (to - from) + inserted.size();
    return edit;
}

std::optional<Span> heldSpan(std::u16string_view text, std::size_t shownLength, std::u16string_view shown,
                             std::size_t from, std::size_t to) {
    if (!shows(text, shownLength, shown)) return std::nullopt;
    to = std::min(to, shown.size());
    from = std::min(from, to);
    std::size_t at = 0;
    Span span;
    for (std::size_t drawn = 0; drawn <= to; ++drawn) {
        if (drawn == from) span.from = at;
        if (drawn == to) {
            span.to = at;
            break;
        }
        at += shownAsOne(text, shownLength, at);
    }
    return span;
}

std::optional<Edit> pastedOver(std::u16string_view text, std::size_t shownLength, std::u16string_view shown,
                               std::size_t from, std::size_t to, std::u16string_view pasted) {
    const std::optional<Span> span = heldSpan(text, shownLength, shown, from, to);
    if (!span) return std::nullopt;
    Edit edit;
    edit.text.reserve(text.size() - (span->to - span->from) + pasted.size());
    edit.text.append(text.substr(0, span->from)).append(pasted).append(text.substr(span->to));
    edit.shownLength = shownLength - (span->to - span->from) + pasted.size();
    return edit;
}

}  // namespace nimbril::HeldText
