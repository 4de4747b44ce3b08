#pragma once

#include <string>
#include <vector>

#include "app/tools/units/unit_category.h"

namespace nimbril::UnitConversion {

// One unit. An amount v of it is v × coefficient + constant in its category's base unit.
struct UnitSpec {
    std::string id;      // unique among the catalog and the CSS units: "km", "floz", "cssin"
    std::string symbol;  // written after a number: "km", "°F", "fl oz"
    std::string name;    // "Kilometers"
    Category category = Category::length;
    std::vector<std::string> aliases;  // lower case; a typed word matches in lower case
    std::vector<std::string> exact;    // matched as typed, where case tells units apart ("B", "b")
    double coefficient = 1;
    double constant = 0;
    bool attachesSymbol = false;  // "72°F", "16px" rather than "5 ft"

    friend bool operator==(const UnitSpec&, const UnitSpec&) = default;
};

}  // namespace nimbril::UnitConversion
