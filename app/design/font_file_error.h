#pragma once

#include <string>

namespace nimbril {

// Why a font file could not be read or made anew.
struct FontFileError {
    enum class Kind {
        notAFont,      // no font's header, or tables that contradict each other
        cutShort,      // a table or a record runs past the end of the file
        collection,    // a collection of several fonts, not one font
        missingTable,  // `detail` names the table
        noUnicodeMap,  // no character map for Unicode of a format this reads
        tooLarge,      // the table made anew would not fit its format
    };

    Kind kind = Kind::notAFont;
    // What was wrong, where the kind alone does not say: the table's tag.
    std::string detail;

    std::string description() const;
    friend bool operator==(const FontFileError&, const FontFileError&) = default;
};

}  // namespace nimbril
