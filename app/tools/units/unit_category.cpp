#include "app/tools/units/unit_category.h"

#include "app/base/enum_names.h"

namespace nimbril::UnitConversion {
namespace {

constexpr std::array<std::string_view, 9> kCategoryNames = {"length", "mass", "temperature", "data", "time",
                                                            "speed",  "area", "volume",      "css"};

}  // namespace

std::string_view rawValue(Category category) { return enumName(kCategoryNames, category); }

}  // namespace nimbril::UnitConversion
