#include "app/tools/page/marked_text.h"

#include <algorithm>

#include "app/model/unicode_text.h"
#include "app/tools/page/code_clip.h"

namespace nimbril {
namespace {

// UTF-16 code units of valid UTF-8; an invalid byte counts as one replacement unit.
std::int64_t utf16Length(std::string_view text) {
    std::int64_t units = 0;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            at += 1;
            units += 1;
        } else if ((lead >> 5) == 0x6) {
            at += 2;
            units += 1;
        } else if ((lead >> 4) == 0xE) {
            at += 3;
            units += 1;
        } else if ((lead >> 3) == 0x1E) {
            at += 4;
            units += 2;
        } else {
            at += 1;
            units += 1;
        }
    }
    return units;
}

}  // namespace

std::string_view markedShownText(std::string_view text) {
    std::int64_t characters = 0;
    std::size_t end = 0;
    bool done = false;
    // Bounded: a character is at least one byte, so the window is walked a few times at most.
    forEachCharacter(text.substr(0, std::min<std::size_t>(text.size(), 64 * kCodeCharacterLimit)),
                     [&](std::string_view character) {
                         if (done) return;
                         end += character.size();
                         if (++characters == kCodeCharacterLimit) done = true;
                     });
    return text.substr(0, end);
}

std::vector<MarkedStretch> markedStretches(std::string_view shown, const std::vector<ToolRange>& ranges) {
    const std::int64_t units = utf16Length(shown);
    std::vector<MarkedStretch> stretches;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const ToolRange& range = ranges[i];
        if (range.length < 1 || range.location < 0) continue;
        if (range.location > units || range.length > units - range.location) continue;
        stretches.push_back({range.location, range.length, i % 2 == 0 ? 0.45 : 0.28});
    }
    return stretches;
}

}  // namespace nimbril
