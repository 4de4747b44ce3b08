#pragma once

#include <QFont>
#include <QString>

#include "app/design/typography.h"

namespace nimbril::Fonts {

// The faces every view draws with, loaded by file from Debian's font packages so that text
// measures the same on every machine. Text and values use Roboto, whose default digits are
// tabular, so values do not shift as they change; "rounded" values use it too. Code uses
// DejaVu Sans Mono. Symbols come from the Material icon font. Characters a text face lacks come
// from the text symbol face, DejaVu Sans without the characters whose default presentation is
// emoji, so ↩ ⚠ ▶ ✔ in a text draw as text; emoji, which no text face then holds, fall back to
// Noto Color Emoji, so a card written with them reads as it was written.
inline constexpr const char* kTextFamily = "Roboto";
inline constexpr const char* kCodeFamily = "DejaVu Sans Mono";
inline constexpr const char* kSymbolFamily = "Material Icons";
inline constexpr const char* kTextSymbolFamily = "Nimbril Text Symbols";
inline constexpr const char* kEmojiFamily = "Noto Color Emoji";

// Loads every face once; later calls do nothing. Returns false, after a warning, when a file
// is missing: text then falls back to the system's faces. Needs the application object.
bool load();

// The font of a token: its face and weight at its size in logical pixels.
QFont font(const FontToken& token);

// The symbol font at `pixelSize`.
QFont symbolFont(double pixelSize);

}  // namespace nimbril::Fonts
