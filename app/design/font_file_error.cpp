#include "app/design/font_file_error.h"

namespace nimbril {

std::string FontFileError::description() const {
    switch (kind) {
        case Kind::notAFont:
            return "The file is not a font.";
        case Kind::cutShort:
            return "The font file is cut short" + (detail.empty() ? std::string() : " in its " + detail + " table") +
                   ".";
        case Kind::collection:
            return "The file holds a collection of fonts, not one font.";
        case Kind::missingTable:
            return "The font has no " + detail + " table.";
        case Kind::noUnicodeMap:
            return "The font has no character map for Unicode.";
        case Kind::tooLarge:
            return "The font's " + detail + " table would be too large.";
    }
    return "The font file cannot be read.";
}

}  // namespace nimbril
