#include "app/render/components/row_title.h"

#include <vector>

#include "app/design/formatting.h"
#include "app/model/unicode_text.h"

namespace nimbril {
namespace {

constexpr std::size_t kShortenFrom = 31;
constexpr std::size_t kHeadCharacters = 14;
constexpr std::size_t kTailCharacters = 15;

}  // namespace

std::string shownRowTitle(std::string_view title) {
    if (!Formatting::looksPathOrHashShaped(title)) return std::string(title);
    std::vector<std::string_view> characters;
    forEachCharacter(title, [&](std::string_view character) { characters.push_back(character); });
    if (characters.size() < kShortenFrom) return std::string(title);
    std::string shown;
    for (std::size_t i = 0; i < kHeadCharacters; ++i) shown += characters[i];
    shown += "\u2026";
    for (std::size_t i = characters.size() - kTailCharacters; i < characters.size(); ++i) shown += characters[i];
    return shown;
}

}  // namespace nimbril
