#pragma once

#include <string>
#include <string_view>

#include "app/base/result.h"
#include "app/design/font_file_error.h"

namespace nimbril {

// A text face for the symbols the text faces lack, made from a font file (`font`) that holds many,
// arrows, warning signs, check marks, suits, and named `family`: the same font without the
// characters whose default presentation is emoji (Unicode's Emoji_Presentation: the rocket, the
// check mark button, the smileys), which it would otherwise draw in black and white ahead of the
// colour emoji face. Placed between the text face and the emoji face, it draws ↩ ⚠ ▶ ✔ as text
// and leaves 🚀 ✅ ☕ 😀 to the emoji face.
Result<std::string, FontFileError> textSymbolFace(std::string_view font, std::string_view family);

// Whether the face made above leaves the character to the emoji face.
bool drawsAsEmoji(char32_t character);

}  // namespace nimbril
