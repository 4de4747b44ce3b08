#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/tools/units/unit_spec.h"

namespace nimbril::UnitConversion {

// The 61 units of the eight physical categories, in the order candidates are found and the units
// tool lists them. Built once, on first use, safely from any thread. Linux has no platform unit
// definitions, so every factor is the table's own.
const std::vector<UnitSpec>& catalog();

// The eight CSS units for a root font size in pixels: px, rem, em, pt, pc, in, cm, mm.
std::vector<UnitSpec> cssCatalog(double base);

// The unit a bare trailing number is read in after a unit ("5 ft 11" is 11 inches), by id.
std::optional<std::string_view> impliedSmallerUnit(std::string_view id);

// The units the tool lists for a category: the catalog's, or px, rem, em and pt for CSS.
std::vector<UnitSpec> units(Category category, double cssBase);

// The unit to convert to when a query names none. For time, the largest other unit in which the
// amount is at least 1 (else the first other one); for the rest, a fixed table by id.
std::optional<UnitSpec> counterpart(const UnitSpec& unit, double baseValue, double cssBase);

}  // namespace nimbril::UnitConversion
