#include "app/design/font_unicode_map.h"

#include <optional>

#include "app/design/font_bytes.h"

namespace nimbril {

namespace {

using namespace font_bytes;
using Kind = FontFileError::Kind;

constexpr char32_t kLastMappedCodePoint = 0x10FFFF;

FontFileError cutShortMap() { return {Kind::cutShort, "cmap"}; }
FontFileError disorderedMap() { return {Kind::notAFont, "cmap"}; }

// Appends `glyph` for `code`, joining the last run where both follow on from it.
void appendMapped(std::vector<CodeRange>& runs, char32_t code, std::uint32_t glyph) {
    if (!runs.empty()) {
        CodeRange& last = runs.back();
        if (last.last + 1 == code && last.firstGlyph + (code - last.first) == glyph) {
            last.last = code;
            return;
        }
    }
    runs.push_back({code, code, glyph});
}

Result<std::vector<CodeRange>, FontFileError> readFormat12(std::string_view table) {
    if (!holds(table, 0, 16)) return cutShortMap();
    const std::uint32_t groups = u32(table, 12);
    if (!holds(table, 16, std::uint64_t(groups) * 12)) return cutShortMap();
    std::vector<CodeRange> runs;
    runs.reserve(groups);
    for (std::uint32_t i = 0; i < groups; ++i) {
        const std::size_t at = 16 + std::size_t(i) * 12;
        const char32_t first = u32(table, at);
        const char32_t last = u32(table, at + 4);
        const std::uint32_t glyph = u32(table, at + 8);
        if (first > last || last > kLastMappedCodePoint || (!runs.empty() && first <= runs.back().last))
            return disorderedMap();
        if (glyph == 0) {
            // Glyph 0 draws the missing-character box: the first character draws nothing of its own.
            if (first == last) continue;
            runs.push_back({first + 1, last, 1});
        } else {
            runs.push_back({first, last, glyph});
        }
    }
    return runs;
}

Result<std::vector<CodeRange>, FontFileError> readFormat4(std::string_view table) {
    if (!holds(table, 0, 14)) return cutShortMap();
    const std::size_t segments = u16(table, 6) / 2;
    const std::size_t ends = 14;
    const std::size_t starts = ends + segments * 2 + 2;
    const std::size_t deltas = starts + segments * 2;
    const std::size_t rangeOffsets = deltas + segments * 2;
    if (!holds(table, 0, rangeOffsets + segments * 2)) return cutShortMap();
    std::vector<CodeRange> runs;
    std::optional<char32_t> previousEnd;
    for (std::size_t i = 0; i < segments; ++i) {
        const char32_t start = u16(table, starts + i * 2);
        const char32_t end = u16(table, ends + i * 2);
        if (start > end || (previousEnd && start <= *previousEnd)) return disorderedMap();
        previousEnd = end;
        const std::uint16_t delta = u16(table, deltas + i * 2);
        const std::size_t rangeOffsetAt = rangeOffsets + i * 2;
        const std::uint16_t rangeOffset = u16(table, rangeOffsetAt);
        for (char32_t code = start; code <= end; ++code) {
            // The last segment ends the table at U+FFFF, which is no character.
            if (code == 0xFFFF) break;
            std::uint16_t glyph = 0;
            if (rangeOffset == 0) {
                glyph = std::uint16_t(code + delta);
            } else {
                const std::size_t at = rangeOffsetAt + rangeOffset + (code - start) * 2;
                if (!holds(table, at, 2)) return cutShortMap();
                const std::uint16_t listed = u16(table, at);
                glyph = listed == 0 ? 0 : std::uint16_t(listed + delta);
            }
            if (glyph != 0) appendMapped(runs, code, glyph);
        }
    }
    return runs;
}

}  // namespace

Result<std::vector<CodeRange>, FontFileError> readUnicodeMap(std::string_view cmap) {
    if (!holds(cmap, 0, 4)) return cutShortMap();
    const std::size_t count = u16(cmap, 2);
    if (!holds(cmap, 4, count * 8)) return cutShortMap();
    // The best subtable: a full-range map, else one of the first plane.
    std::optional<std::string_view> full;
    std::optional<std::string_view> plane;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint16_t platform = u16(cmap, 4 + i * 8);
        const std::uint16_t encoding = u16(cmap, 4 + i * 8 + 2);
        const std::uint32_t offset = u32(cmap, 4 + i * 8 + 4);
        const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        if (!unicode || !holds(cmap, offset, 2)) continue;
        const std::uint16_t format = u16(cmap, offset);
        if (format == 12 && !full && holds(cmap, offset, 8)) {
            const std::uint32_t length = u32(cmap, offset + 4);
            if (!holds(cmap, offset, length)) return cutShortMap();
            full = cmap.substr(offset, length);
        } else if (format == 4 && !plane && holds(cmap, offset, 4)) {
            const std::uint16_t length = u16(cmap, offset + 2);
            if (!holds(cmap, offset, length)) return cutShortMap();
            plane = cmap.substr(offset, length);
        }
    }
    if (full) return readFormat12(*full);
    if (plane) return readFormat4(*plane);
    return FontFileError{Kind::noUnicodeMap, {}};
}

std::vector<CodeRange> withoutCharacters(std::span<const CodeRange> runs, const std::function<bool(char32_t)>& drop) {
    std::vector<CodeRange> kept;
    kept.reserve(runs.size());
    for (const CodeRange& run : runs) {
        std::optional<CodeRange> open;
        for (char32_t code = run.first;; ++code) {
            if (drop(code)) {
                if (open) kept.push_back(*open);
                open.reset();
            } else if (open) {
                open->last = code;
            } else {
                open = CodeRange{code, code, run.firstGlyph + (code - run.first)};
            }
            if (code == run.last) break;
        }
        if (open) kept.push_back(*open);
    }
    return kept;
}

std::string unicodeMapTable(std::span<const CodeRange> runs) {
    std::string table;
    putU16(table, 0);  // version
    putU16(table, 2);  // subtables listed
    // Both records point at the one subtable, which follows them.
    constexpr std::uint32_t subtable = 4 + 2 * 8;
    putU16(table, 0);  // Unicode
    putU16(table, 4);  // full repertoire
    putU32(table, subtable);
    putU16(table, 3);   // Windows
    putU16(table, 10);  // Unicode, full repertoire
    putU32(table, subtable);
    putU16(table, 12);  // format
    putU16(table, 0);
    putU32(table, std::uint32_t(16 + runs.size() * 12));
    putU32(table, 0);  // language
    putU32(table, std::uint32_t(runs.size()));
    for (const CodeRange& run : runs) {
        putU32(table, run.first);
        putU32(table, run.last);
        putU32(table, run.firstGlyph);
    }
    return table;
}

}  // namespace nimbril
