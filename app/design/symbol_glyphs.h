#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace nimbril {

// The icon-font glyph that draws one symbol name of app/design/symbols.tsv.
struct SymbolGlyph {
    std::string_view symbol;
    char32_t codePoint;
};

// Every listed symbol, sorted by name.
std::span<const SymbolGlyph> symbolGlyphs();

// The glyph's code point for a listed symbol name; none for any other text.
std::optional<char32_t> symbolGlyph(std::string_view symbol);

// Marks a symbol name written in code ("checkmark.circle"_symbol), so a test can check that
// every name the code uses is listed.
consteval std::string_view operator""_symbol(const char* text, std::size_t length) { return {text, length}; }

}  // namespace nimbril
