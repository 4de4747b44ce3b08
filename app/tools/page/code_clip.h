#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nimbril {

// What a code block lays out of a long text: at most 300 lines and 30,000 characters, the rest
// only counted. The copy glyph still copies the whole text.
struct CodeClip {
    std::string_view shown;
    std::int64_t hiddenLines = 0;

    friend bool operator==(const CodeClip&, const CodeClip&) = default;
};

inline constexpr std::int64_t kCodeLineLimit = 300;
inline constexpr std::int64_t kCodeCharacterLimit = 30'000;

// Walks user-perceived characters (a CR LF pair is one character and no line feed) up to the
// 300th line feed (cut before it) or the end of the 30,000th character (cut after it). A cut
// text reports at least 1 hidden line: the line feeds right after the cut are skipped, then
// 1 plus the line feeds in what remains.
CodeClip clipCode(std::string_view text);

// "1 more line · Copy to get everything", "1,234 more lines · …" grouped for the locale (empty:
// the current one).
std::string hiddenLinesNotice(std::int64_t hiddenLines, std::string_view locale = {});

}  // namespace nimbril
