#include "app/design/typography.h"

namespace nimbril::Typography {

std::optional<FontToken> named(std::string_view name) {
    for (const FontToken& token : all) {
        if (token.name == name) return token;
    }
    return std::nullopt;
}

}  // namespace nimbril::Typography
