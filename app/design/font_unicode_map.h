#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/result.h"
#include "app/design/font_file_error.h"

namespace nimbril {

// A run of characters a font draws with consecutive glyphs: `first` with `firstGlyph`, `first` + 1
// with the next glyph, and so on to `last`.
struct CodeRange {
    char32_t first = 0;
    char32_t last = 0;
    std::uint32_t firstGlyph = 0;

    friend bool operator==(const CodeRange&, const CodeRange&) = default;
};

// Which glyph a font draws each character with, from its `cmap` table: the runs of its Unicode map
// (the full-range format 12 where there is one, else the format 4 of the first plane), in order,
// without characters mapped to no glyph. Refuses a map whose segments or groups are out of order
// or overlap, so reading it costs no more than the characters it covers.
Result<std::vector<CodeRange>, FontFileError> readUnicodeMap(std::string_view cmap);

// The runs without the characters `drop` picks; costs one call per character covered.
std::vector<CodeRange> withoutCharacters(std::span<const CodeRange> runs, const std::function<bool(char32_t)>& drop);

// A `cmap` table holding `runs` (in order, not overlapping) as one format 12 map, listed for
// Unicode and for Windows' Unicode, which every reader of fonts takes.
std::string unicodeMapTable(std::span<const CodeRange> runs);

}  // namespace nimbril
