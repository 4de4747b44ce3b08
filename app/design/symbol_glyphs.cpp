#include "app/design/symbol_glyphs.h"

#include <algorithm>

namespace nimbril {

namespace {

constexpr SymbolGlyph kGlyphs[] = {
#include "symbol_glyph_table.inc"
};

}  // namespace

std::span<const SymbolGlyph> symbolGlyphs() { return kGlyphs; }

std::optional<char32_t> symbolGlyph(std::string_view symbol) {
    const auto* found =
        std::lower_bound(std::begin(kGlyphs), std::end(kGlyphs), symbol,
                         [](const SymbolGlyph& glyph, std::string_view name) { return glyph.symbol < name; });
    if (found == std::end(kGlyphs) || found->symbol != symbol) return std::nullopt;
    return found->codePoint;
}

}  // namespace nimbril
