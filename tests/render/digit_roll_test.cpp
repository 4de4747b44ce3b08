#include "app/render/components/digit_roll.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace digit_roll_test {

// The columns in a short notation, left to right, split by "|": a still column is its
// character; a moving one is old, the motion (↑ rolls up, ↓ rolls down, ~ fades) and new, with
// "_" for a side that is not there.
std::string written(const std::vector<RollColumn>& columns) {
    std::string out;
    for (const RollColumn& column : columns) {
        if (!out.empty()) out += "|";
        if (column.motion == ColumnMotion::still) {
            out += column.to;
            continue;
        }
        out += column.from.empty() ? "_" : column.from;
        out += column.motion == ColumnMotion::rollUp ? "\xE2\x86\x91" : column.motion == ColumnMotion::rollDown ? "\xE2\x86\x93" : "~";
        out += column.to.empty() ? "_" : column.to;
    }
    return out;
}

TEST(DigitRollTest, OnlyTheChangedDigitsRollInTheDirectionOfTheChange) {
    struct Case {
        const char* name;
        std::string from;
        std::string to;
        RollDirection direction;
        std::string decimalMark;
        std::string columns;  // empty: the whole line cross-fades
    };
    const Case cases[] = {
        {"the last digit rises", "41", "42", RollDirection::up, ".", "4|1↑2"},
        {"the last digit falls", "42", "41", RollDirection::down, ".", "4|2↓1"},
        {"a carry rolls every digit it reaches", "1,299", "1,300", RollDirection::up, ".", "1|,|2↑3|9↑0|9↑0"},
        {"a new leading digit comes in at the front", "99", "100", RollDirection::up, ".", "_↑1|9↑0|9↑0"},
        {"a lost leading digit goes out at the front", "100", "99", RollDirection::down, ".", "1↓_|0↓9|0↓9"},
        {"a grouping separator that appears fades in", "999", "1,000", RollDirection::up, ".",
         "_↑1|_~,|9↑0|9↑0|9↑0"},
        {"fraction digits align on the decimal mark", "9.5", "10.25", RollDirection::up, ".", "_↑1|9↑0|.|5↑2|_↑5"},
        {"a comma decimal mark", "3,5", "3,75", RollDirection::up, ",", "3|,|5↑7|_↑5"},
        {"a currency symbol and a unit stay put", "$12.50", "$12.75", RollDirection::up, ".", "$|1|2|.|5↑7|0↑5"},
        {"a unit after one space stays put", "21 ms", "19 ms", RollDirection::down, ".", "2↓1|1↓9| |m|s"},
        {"a compact name stays put", "12.3K steps", "12.4K steps", RollDirection::up, ".",
         "1|2|.|3↑4|K| |s|t|e|p|s"},
        {"a percent sign stays put", "42%", "17%", RollDirection::down, ".", "4↓1|2↓7|%"},
        {"a sign that goes fades", "-5", "5", RollDirection::up, ".", "-~_|5"},
        {"a minus sign that comes fades", "3\xC2\xB0", "\xE2\x88\x92" "3\xC2\xB0", RollDirection::down, ".",
         "_~\xE2\x88\x92|3|\xC2\xB0"},
        {"each number of a duration aligns with its own", "5m 9s", "5m 10s", RollDirection::up, ".",
         "5|m| |_↑1|9↑0|s"},
        {"a change of unit fades it", "59s", "1m", RollDirection::up, ".", "5↑_|9↑1|s~m"},
        {"a duration that loses its second number", "5m 3s", "6m", RollDirection::up, ".", "5↑6|m| ~_|3↑_|s~_"},
        {"the hours and minutes of a time", "12:59\xE2\x80\xAFPM", "1:00\xE2\x80\xAFPM", RollDirection::up, ".",
         "1↑_|2↑1|:|5↑0|9↑0|\xE2\x80\xAF|P|M"},
        {"a narrow no-break space groups digits", "9\xE2\x80\xAF" "999", "10\xE2\x80\xAF" "000", RollDirection::up, ",",
         "_↑1|9↑0|\xE2\x80\xAF|9↑0|9↑0|9↑0"},
        {"Arabic-Indic digits roll", "\xD9\xA4\xD9\xA1", "\xD9\xA4\xD9\xA2", RollDirection::up, "\xD9\xAB",
         "\xD9\xA4|\xD9\xA1↑\xD9\xA2"},
        {"a rise read from the texts", "42%", "43%", RollDirection::fromTexts, ".", "4|2↑3|%"},
        {"a fall read from the texts", "43%", "7%", RollDirection::fromTexts, ".", "4↓_|3↓7|%"},
        {"a fall read from grouped texts", "1,000", "999", RollDirection::fromTexts, ".", "1↓_|,~_|0↓9|0↓9|0↓9"},
        {"a fall below zero read from the texts", "1", "-2", RollDirection::fromTexts, ".", "_~-|1↓2"},
        {"a fraction that falls, read with a comma mark", "2,5", "2,25", RollDirection::fromTexts, ",",
         "2|,|5↓2|_↓5"},
        {"a text cross-fades", "Idle", "Busy", RollDirection::up, ".", ""},
        {"from a text to a number cross-fades", "Starting", "42%", RollDirection::fromTexts, ".", ""},
        {"from a number to a text cross-fades", "42%", "Done", RollDirection::fromTexts, ".", ""},
        {"from nothing to a number cross-fades", "", "42%", RollDirection::fromTexts, ".", ""},
        {"no change moves nothing", "42", "42", RollDirection::up, ".", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(written(digitRoll(c.from, c.to, c.direction, c.decimalMark)), c.columns) << c.name;
}

TEST(DigitRollTest, EveryColumnCarriesItsCharactersWhole) {
    // Invalid bytes become replacement characters rather than cut sequences.
    const auto columns = digitRoll("1\xFF", "2\xE2\x82\xAC", RollDirection::up);
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0], (RollColumn{"1", "2", ColumnMotion::rollUp}));
    EXPECT_EQ(columns[1], (RollColumn{"\xEF\xBF\xBD", "\xE2\x82\xAC", ColumnMotion::fade}));
}

}  // namespace digit_roll_test
}  // namespace nimbril
