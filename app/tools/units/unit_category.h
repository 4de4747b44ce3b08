#pragma once

#include <array>
#include <string_view>

namespace nimbril::UnitConversion {

// What a unit measures. Every amount of a category is held in its base unit: metre, kilogram,
// kelvin, bit, second, metre per second, square metre, litre, CSS pixel.
enum class Category { length, mass, temperature, data, time, speed, area, volume, css };

inline constexpr std::array<Category, 9> kAllCategories{Category::length, Category::mass,   Category::temperature,
                                                        Category::data,   Category::time,   Category::speed,
                                                        Category::area,   Category::volume, Category::css};

// "length", "data", "css", …
std::string_view rawValue(Category category);

}  // namespace nimbril::UnitConversion
