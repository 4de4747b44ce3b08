#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nimbril {

// The rules a note page lays itself out and takes typed entry by.
namespace NotePageRules {

// The fewest and most rows of text a page shows before it scrolls.
struct LineRange {
    int least = 2;
    int most = 6;
};
inline constexpr LineRange kOnCard{2, 6};
inline constexpr LineRange kOnDetail{9, 16};

inline constexpr double kFontSize = 13;
// Added to the font's line height for a row, and to the text for its top and bottom inset.
inline constexpr double kLineSpacing = 3;
inline constexpr double kInsets = 4;
// The page's padding; the trailing side keeps room for the copy button.
inline constexpr double kPadTop = 8;
inline constexpr double kPadLeading = 12;
inline constexpr double kPadTrailing = 26;
inline constexpr double kCopyButton = 18;

// The height of the text area: the editor's reported height, else the draft's lines, held
// between the range's rows. `lineHeight` is the font's default line height.
double height(std::optional<double> written, std::string_view draft, LineRange lines, double lineHeight);

// Whether the notch's typed entry goes to this page: the card-entry target on a card, the
// open card on the detail page. An empty id matches nothing.
bool takesTyped(bool onCard, std::string_view cardEntryID, std::string_view openID, std::string_view veskID);

// What the editor puts on top when it gains focus: the collected query, when the page takes
// typed entry and the notch is collecting it.
std::optional<std::string> typed(bool takesTyped, bool isFilteringEntries, std::string_view query);

// Where the copy button of a hovered line sits, or none when the line is out of the text area.
std::optional<double> copyButtonTop(double lineTop, double lineHeight, double areaHeight);

// How far an edge of the editor fades while text is hidden behind it: 12 points, at most
// 40 % of the view's height.
double edgeFade(double viewHeight);

}  // namespace NotePageRules

}  // namespace nimbril
