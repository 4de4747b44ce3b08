#include "app/tools/units/unit_category.h"

namespace nimbril::UnitConversion {

std::string_view rawValue(Category category) {
    switch (category) {
        case Category::length:
            return "length";
        case Category::mass:
            return "mass";
        case Category::temperature:
            return "temperature";
        case Category::data:
            return "data";
        case Category::time:
            return "time";
        case Category::speed:
            return "speed";
        case Category::area:
            return "area";
        case Category::volume:
            return "volume";
        case Category::css:
            return "css";
    }
    return "length";
}

}  // namespace nimbril::UnitConversion
