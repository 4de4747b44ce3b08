#include "app/design/text_symbol_face.h"

#include <unicode/uchar.h>

#include "app/design/font_family_name.h"
#include "app/design/font_file.h"
#include "app/design/font_unicode_map.h"

namespace nimbril {

bool drawsAsEmoji(char32_t character) { return u_hasBinaryProperty(UChar32(character), UCHAR_EMOJI_PRESENTATION) != 0; }

Result<std::string, FontFileError> textSymbolFace(std::string_view font, std::string_view family) {
    auto file = FontFile::read(font);
    if (!file.ok()) return file.error();
    const auto cmap = file->table("cmap");
    if (!cmap) return FontFileError{FontFileError::Kind::missingTable, "cmap"};
    const auto names = file->table("name");
    if (!names) return FontFileError{FontFileError::Kind::missingTable, "name"};
    const auto map = readUnicodeMap(*cmap);
    if (!map.ok()) return map.error();
    auto renamed = withFamilyName(*names, family);
    if (!renamed.ok()) return renamed.error();
    file->replace("cmap", unicodeMapTable(withoutCharacters(map.value(), drawsAsEmoji)));
    file->replace("name", std::move(renamed.value()));
    return file->bytes();
}

}  // namespace nimbril
