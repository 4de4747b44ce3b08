#include "app/render/layouts/note/note_page_rules.h"

#include <algorithm>

#include "app/model/text_words.h"

namespace nimbril::NotePageRules {

double height(std::optional<double> written, std::string_view draft, LineRange lines, double lineHeight) {
    const double row = lineHeight + kLineSpacing;
    const double natural = written ? *written : double(splitLines(draft).size()) * row + kInsets;
    // The least first, then the most, so a range upside down still ends at its most.
    const double atLeast = std::max(natural, lines.least * row + kInsets);
    return std::min(atLeast, lines.most * row + kInsets);
}

bool takesTyped(bool onCard, std::string_view cardEntryID, std::string_view openID, std::string_view veskID) {
    const std::string_view target = onCard ? cardEntryID : openID;
    return !target.empty() && target == veskID;
}

std::optional<std::string> typed(bool takesTyped, bool isFilteringEntries, std::string_view query) {
    if (!takesTyped || !isFilteringEntries || query.empty()) return std::nullopt;
    return std::string(query);
}

std::optional<double> copyButtonTop(double lineTop, double lineHeight, double areaHeight) {
    if (!(lineTop + lineHeight > 0) || !(lineTop < areaHeight)) return std::nullopt;
    // Centres the button on the line, below the page's top padding.
    return lineTop + kPadTop + lineHeight * 0.5 - kCopyButton / 2;
}

double edgeFade(double viewHeight) {
    if (!(viewHeight >= 1)) return 0;
    return std::min(12.0, viewHeight * 0.4);
}

}  // namespace nimbril::NotePageRules
