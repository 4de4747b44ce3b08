#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <unicode/locid.h>

#include "app/base/result.h"
#include "app/tools/units/unit_spec.h"

namespace nimbril::UnitConversion {

// A typed amount, all its parts added up in the category's base unit.
struct Quantity {
    double baseValue = 0;
    Category category = Category::length;
    UnitSpec unit;                   // the unit of the last part: inches for "5 ft 11 in"
    std::string display;             // the amount written out again: "5 ft 11 in", "72°F"
    std::vector<std::string> parts;  // the ids of the parts' units, in typed order

    friend bool operator==(const Quantity&, const Quantity&) = default;
};

// A typed conversion: the amount, the unit typed after a separator, and the root font size in
// pixels the CSS units are made for.
struct Query {
    Quantity quantity;
    std::optional<UnitSpec> target;
    double cssBase = 16;

    friend bool operator==(const Query&, const Query&) = default;
};

// Why a text is not a unit conversion; the units tool words it.
struct ParseError {
    enum class Kind { unknownUnit, mismatch, empty, missingUnit };
    Kind kind = Kind::empty;
    std::string word;                    // unknownUnit: the word, or the whole text, that names no unit
    Category amount = Category::length;  // mismatch: the amount's category
    Category target = Category::length;  // mismatch: the target word's category

    static ParseError unknownUnit(std::string word) { return {Kind::unknownUnit, std::move(word)}; }
    static ParseError mismatch(Category a, Category b) { return {Kind::mismatch, {}, a, b}; }
    static ParseError empty() { return {Kind::empty}; }
    static ParseError missingUnit() { return {Kind::missingUnit}; }

    friend bool operator==(const ParseError&, const ParseError&) = default;
};

struct NumberUnitPair {
    double value = 0;
    std::string unit;  // may be empty

    friend bool operator==(const NumberUnitPair&, const NumberUnitPair&) = default;
};

// The numbers of an amount text, each with the unit word after it: "5 ft 11 in" gives 5 "ft" and
// 11 "in". Empty when any piece is not a number with an optional word, or a number does not fit
// a double (1e400).
std::vector<NumberUnitPair> numberUnitPairs(std::string_view text);

// The units a word may mean, most likely first: the catalog's, then the given CSS units; a word
// matched as typed ("B" bytes, "b" bits) wins over one matched in lower case.
std::vector<UnitSpec> candidates(std::string_view word, const std::vector<UnitSpec>& css);

// Reads "5 ft 11 in to cm", "72F", "1.5rem at 18px". `locale` tells how decimal commas are
// written; the amount is written back in the current locale.
Result<Query, ParseError> parse(std::string_view text, const icu::Locale& locale);

}  // namespace nimbril::UnitConversion
