#include "app/tools/page/code_clip.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "app/design/formatting.h"
#include "app/model/unicode_text.h"

namespace nimbril {
namespace {

// Line feeds in `text` on their own (not closing a CR LF), found by bytes: the rest after a cut
// is never walked by character.
std::int64_t lineFeeds(std::string_view text) {
    std::int64_t count = 0;
    const char* at = text.data();
    const char* end = at + text.size();
    while (at < end) {
        const void* found = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
        if (found == nullptr) break;
        const char* feed = static_cast<const char*>(found);
        if (feed == text.data() || feed[-1] != '\r') ++count;
        at = feed + 1;
    }
    return count;
}

// The byte offset of the cut, or none when neither limit is reached. Characters are walked over
// a growing window so a huge text is read only about as far as the cut; a window's last
// character may continue past it, so it counts only when the window is the whole text.
std::optional<std::size_t> cutOffset(std::string_view text) {
    std::size_t window = std::min<std::size_t>(text.size(), 4 * static_cast<std::size_t>(kCodeCharacterLimit));
    for (;;) {
        const bool whole = window >= text.size();
        const std::string_view part = text.substr(0, window);
        std::int64_t characters = 0;
        std::int64_t feeds = 0;
        std::size_t offset = 0;
        std::optional<std::size_t> cut;
        forEachCharacter(part, [&](std::string_view character) {
            const std::size_t start = offset;
            offset += character.size();
            if (cut) return;
            if (!whole && offset == part.size()) return;  // possibly unfinished
            if (character == "\n") {
                if (++feeds == kCodeLineLimit) {
                    cut = start;
                    return;
                }
            }
            if (++characters == kCodeCharacterLimit) cut = offset;
        });
        if (cut) return cut;
        if (whole) return std::nullopt;
        window = std::min(text.size(), window * 2);
    }
}

}  // namespace

CodeClip clipCode(std::string_view text) {
    const std::optional<std::size_t> cut = cutOffset(text);
    if (!cut || *cut >= text.size()) return {text, 0};
    std::string_view rest = text.substr(*cut);
    const std::size_t firstOther = rest.find_first_not_of('\n');
    if (firstOther == std::string_view::npos) return {text.substr(0, *cut), 1};
    rest.remove_prefix(firstOther);
    return {text.substr(0, *cut), 1 + lineFeeds(rest)};
}

std::string hiddenLinesNotice(std::int64_t hiddenLines, std::string_view locale) {
    const std::string count =
        Formatting::number(static_cast<double>(hiddenLines), std::nullopt, 0, Formatting::Density::regular, locale);
    return count + (hiddenLines == 1 ? " more line" : " more lines") + " \u00B7 Copy to get everything";
}

}  // namespace nimbril
