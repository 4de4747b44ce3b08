#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nimbril {

// How a line that shows a number gives way to the next one, character by character: only the
// digits that changed roll, in the direction of the change; a changed sign, unit or separator
// fades; everything else stays put.

// How one column of the line moves.
enum class ColumnMotion {
    still,     // the same character before and after
    rollUp,    // the old character leaves upwards, the new one comes up from below
    rollDown,  // the old character leaves downwards, the new one comes down from above
    fade,      // the old character fades out as the new one fades in
};

// One column: a character (one code point, as UTF-8) before and after; either side is empty
// where the column comes or goes, as when 99 becomes 100.
struct RollColumn {
    std::string from;
    std::string to;
    ColumnMotion motion = ColumnMotion::still;

    friend bool operator==(const RollColumn&, const RollColumn&) = default;
};

// Which way the digits roll: given by the caller, who knows the numbers behind the texts, or
// read from the texts' first numbers.
enum class RollDirection { up, down, fromTexts };

// The columns that carry `from` into `to`, read left to right. Empty when the change is not a
// number's and the whole line should cross-fade instead: either text holds no digit, or the
// texts are the same. Digits are aligned on the decimal mark (`decimalMark`, the locale's) of
// each number, so a number that gains a digit keeps its units in place; numbers in the same
// places of both texts (the hours and minutes of a time) are aligned pairwise.
std::vector<RollColumn> digitRoll(std::string_view from, std::string_view to, RollDirection direction,
                                  std::string_view decimalMark = ".");

}  // namespace nimbril
