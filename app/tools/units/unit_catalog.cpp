#include "app/tools/units/unit_catalog.h"

#include <cmath>
#include <utility>

namespace nimbril::UnitConversion {
namespace {

using C = Category;

UnitSpec catalogUnit(const char* id, const char* symbol, const char* name, Category category,
                     std::vector<std::string> aliases, double coefficient, std::vector<std::string> exact = {},
                     double constant = 0, bool attaches = false) {
    return UnitSpec{id, symbol, name, category, std::move(aliases), std::move(exact), coefficient, constant, attaches};
}

std::vector<UnitSpec> makeCatalog() {
    const double fahrenheit = 5.0 / 9.0;
    return {
        catalogUnit("mm", "mm", "Millimeters", C::length,
                    {"mm", "millimeter", "millimeters", "millimetre", "millimetres"}, 0.001),
        catalogUnit("cm", "cm", "Centimeters", C::length,
                    {"cm", "centimeter", "centimeters", "centimetre", "centimetres"}, 0.01),
        catalogUnit("m", "m", "Meters", C::length, {"m", "meter", "meters", "metre", "metres"}, 1),
        catalogUnit("km", "km", "Kilometers", C::length,
                    {"km", "kms", "kilometer", "kilometers", "kilometre", "kilometres"}, 1000),
        catalogUnit("in", "in", "Inches", C::length, {"in", "inch", "inches", "\"", "\u2033", "\u201D"}, 0.0254),
        catalogUnit("ft", "ft", "Feet", C::length, {"ft", "foot", "feet", "'", "\u2032", "\u2019"}, 0.3048),
        catalogUnit("yd", "yd", "Yards", C::length, {"yd", "yds", "yard", "yards"}, 0.9144),
        catalogUnit("mi", "mi", "Miles", C::length, {"mi", "mile", "miles"}, 1609.344),
        catalogUnit("nmi", "nmi", "Nautical miles", C::length, {"nmi", "nautical mile", "nautical miles"}, 1852),
        catalogUnit("mg", "mg", "Milligrams", C::mass, {"mg", "milligram", "milligrams"}, 0.000001),
        catalogUnit("g", "g", "Grams", C::mass, {"g", "gram", "grams", "gr"}, 0.001),
        catalogUnit("kg", "kg", "Kilograms", C::mass, {"kg", "kgs", "kilo", "kilos", "kilogram", "kilograms"}, 1),
        catalogUnit("t", "t", "Metric tons", C::mass, {"t", "tonne", "tonnes", "metric ton", "metric tons"}, 1000),
        catalogUnit("oz", "oz", "Ounces", C::mass, {"oz", "ounce", "ounces"}, 0.028349523125),
        catalogUnit("lb", "lb", "Pounds", C::mass, {"lb", "lbs", "pound", "pounds"}, 0.45359237),
        catalogUnit("st", "st", "Stone", C::mass, {"st", "stone", "stones"}, 6.35029318),
        catalogUnit("c", "°C", "Celsius", C::temperature,
                    {"c", "°c", "\u2103", "celsius", "centigrade", "degc", "deg c"}, 1, {}, 273.15, true),
        catalogUnit("f", "°F", "Fahrenheit", C::temperature, {"f", "°f", "\u2109", "fahrenheit", "degf", "deg f"},
                    fahrenheit, {}, 273.15 - 32 * fahrenheit, true),
        catalogUnit("k", "K", "Kelvin", C::temperature, {"k", "kelvin", "kelvins"}, 1),
        catalogUnit("bit", "bit", "Bits", C::data, {"bit", "bits"}, 1, {"b"}),
        catalogUnit("B", "B", "Bytes", C::data, {"byte", "bytes"}, 8, {"B"}),
        catalogUnit("kB", "kB", "Kilobytes", C::data, {"kilobyte", "kilobytes"}, 8e3, {"kB", "KB", "kb"}),
        catalogUnit("MB", "MB", "Megabytes", C::data, {"megabyte", "megabytes"}, 8e6, {"MB", "mb"}),
        catalogUnit("GB", "GB", "Gigabytes", C::data, {"gigabyte", "gigabytes", "gigs"}, 8e9, {"GB", "gb"}),
        catalogUnit("TB", "TB", "Terabytes", C::data, {"terabyte", "terabytes"}, 8e12, {"TB", "tb"}),
        catalogUnit("PB", "PB", "Petabytes", C::data, {"petabyte", "petabytes"}, 8e15, {"PB", "pb"}),
        catalogUnit("KiB", "KiB", "Kibibytes", C::data, {"kib", "kibibyte", "kibibytes"}, 8 * std::ldexp(1.0, 10)),
        catalogUnit("MiB", "MiB", "Mebibytes", C::data, {"mib", "mebibyte", "mebibytes"}, 8 * std::ldexp(1.0, 20)),
        catalogUnit("GiB", "GiB", "Gibibytes", C::data, {"gib", "gibibyte", "gibibytes"}, 8 * std::ldexp(1.0, 30)),
        catalogUnit("TiB", "TiB", "Tebibytes", C::data, {"tib", "tebibyte", "tebibytes"}, 8 * std::ldexp(1.0, 40)),
        catalogUnit("kbit", "kbit", "Kilobits", C::data, {"kbit", "kilobit", "kilobits"}, 1e3, {"Kb"}),
        catalogUnit("Mbit", "Mbit", "Megabits", C::data, {"mbit", "megabit", "megabits"}, 1e6, {"Mb"}),
        catalogUnit("Gbit", "Gbit", "Gigabits", C::data, {"gbit", "gigabit", "gigabits"}, 1e9, {"Gb"}),
        catalogUnit("ms", "ms", "Milliseconds", C::time, {"ms", "msec", "millisecond", "milliseconds"}, 0.001),
        catalogUnit("s", "s", "Seconds", C::time, {"s", "sec", "secs", "second", "seconds"}, 1),
        catalogUnit("min", "min", "Minutes", C::time, {"min", "mins", "minute", "minutes"}, 60),
        catalogUnit("h", "h", "Hours", C::time, {"h", "hr", "hrs", "hour", "hours"}, 3600),
        catalogUnit("d", "d", "Days", C::time, {"d", "day", "days"}, 86400),
        catalogUnit("wk", "wk", "Weeks", C::time, {"wk", "wks", "week", "weeks"}, 604800),
        catalogUnit("yr", "yr", "Years", C::time, {"yr", "yrs", "year", "years"}, 31557600),
        catalogUnit("m/s", "m/s", "Meters per second", C::speed, {"m/s", "mps", "meters per second"}, 1),
        catalogUnit("km/h", "km/h", "Kilometers per hour", C::speed,
                    {"km/h", "kmh", "kph", "kmph", "kilometers per hour"}, 1 / 3.6),
        catalogUnit("mph", "mph", "Miles per hour", C::speed, {"mph", "mi/h", "miles per hour"}, 0.44704),
        catalogUnit("kn", "kn", "Knots", C::speed, {"kn", "kt", "kts", "knot", "knots"}, 1852.0 / 3600.0),
        catalogUnit("cm2", "cm²", "Square centimeters", C::area, {"cm2", "cm²", "sq cm", "square centimeters"}, 0.0001),
        catalogUnit("m2", "m²", "Square meters", C::area, {"m2", "m²", "sq m", "sqm", "square meter", "square meters"},
                    1),
        catalogUnit("ha", "ha", "Hectares", C::area, {"ha", "hectare", "hectares"}, 10000),
        catalogUnit("km2", "km²", "Square kilometers", C::area, {"km2", "km²", "sq km", "square kilometers"}, 1e6),
        catalogUnit("in2", "in²", "Square inches", C::area, {"in2", "in²", "sq in", "square inches"}, 0.00064516),
        catalogUnit("ft2", "ft²", "Square feet", C::area, {"ft2", "ft²", "sq ft", "sqft", "square foot", "square feet"},
                    0.09290304),
        catalogUnit("ac", "ac", "Acres", C::area, {"ac", "acre", "acres"}, 4046.8564224),
        catalogUnit("mi2", "mi²", "Square miles", C::area, {"mi2", "mi²", "sq mi", "square miles"}, 2589988.110336),
        catalogUnit("ml", "ml", "Milliliters", C::volume,
                    {"ml", "milliliter", "milliliters", "millilitre", "millilitres"}, 0.001),
        catalogUnit("l", "L", "Liters", C::volume, {"l", "liter", "liters", "litre", "litres"}, 1),
        catalogUnit("tsp", "tsp", "Teaspoons", C::volume, {"tsp", "teaspoon", "teaspoons"}, 0.00492892159375),
        catalogUnit("tbsp", "tbsp", "Tablespoons", C::volume, {"tbsp", "tablespoon", "tablespoons"}, 0.01478676478125),
        catalogUnit("floz", "fl oz", "Fluid ounces (US)", C::volume, {"fl oz", "floz", "fluid ounce", "fluid ounces"},
                    0.0295735295625),
        catalogUnit("cup", "cups", "Cups (US)", C::volume, {"cup", "cups"}, 0.2365882365),
        catalogUnit("pint", "pt", "Pints (US)", C::volume, {"pint", "pints"}, 0.473176473),
        catalogUnit("qt", "qt", "Quarts (US)", C::volume, {"qt", "quart", "quarts"}, 0.946352946),
        catalogUnit("gal", "gal", "Gallons (US)", C::volume, {"gal", "gallon", "gallons"}, 3.785411784),
    };
}

struct Pair {
    std::string_view from;
    std::string_view to;
};

constexpr Pair kImpliedSmaller[] = {{"ft", "in"}, {"h", "min"}, {"min", "s"}, {"lb", "oz"}, {"m", "cm"}, {"st", "lb"}};

constexpr Pair kCounterparts[] = {
    {"mm", "in"},    {"cm", "in"},   {"m", "ft"},    {"km", "mi"},    {"in", "cm"},    {"ft", "m"},     {"yd", "m"},
    {"mi", "km"},    {"nmi", "km"},  {"mg", "g"},    {"g", "oz"},     {"kg", "lb"},    {"t", "lb"},     {"oz", "g"},
    {"lb", "kg"},    {"st", "kg"},   {"c", "f"},     {"f", "c"},      {"k", "c"},      {"bit", "B"},    {"B", "kB"},
    {"kB", "KiB"},   {"MB", "MiB"},  {"GB", "GiB"},  {"TB", "TiB"},   {"PB", "TiB"},   {"KiB", "kB"},   {"MiB", "MB"},
    {"GiB", "GB"},   {"TiB", "TB"},  {"kbit", "kB"}, {"Mbit", "MB"},  {"Gbit", "GB"},  {"m/s", "km/h"}, {"km/h", "mph"},
    {"mph", "km/h"}, {"kn", "km/h"}, {"cm2", "in2"}, {"m2", "ft2"},   {"ha", "ac"},    {"km2", "mi2"},  {"in2", "cm2"},
    {"ft2", "m2"},   {"ac", "ha"},   {"mi2", "km2"}, {"ml", "floz"},  {"l", "gal"},    {"tsp", "ml"},   {"tbsp", "ml"},
    {"floz", "ml"},  {"cup", "ml"},  {"pint", "l"},  {"qt", "l"},     {"gal", "l"},    {"px", "rem"},   {"rem", "px"},
    {"em", "px"},    {"pt", "px"},   {"pc", "px"},   {"cssin", "px"}, {"csscm", "px"}, {"cssmm", "px"},
};

std::optional<std::string_view> lookUp(const auto& table, std::string_view id) {
    for (const Pair& pair : table)
        if (pair.from == id) return pair.to;
    return std::nullopt;
}

}  // namespace

const std::vector<UnitSpec>& catalog() {
    static const std::vector<UnitSpec> units = makeCatalog();  // a thread-safe one-time build
    return units;
}

std::vector<UnitSpec> cssCatalog(double base) {
    const auto css = [](const char* id, const char* symbol, const char* name, std::vector<std::string> aliases,
                        double factor) {
        return catalogUnit(id, symbol, name, C::css, std::move(aliases), factor, {}, 0, true);
    };
    return {
        css("px", "px", "Pixels", {"px", "pixel", "pixels"}, 1),
        css("rem", "rem", "rem", {"rem"}, base),
        css("em", "em", "em", {"em"}, base),
        css("pt", "pt", "Points", {"pt", "point", "points"}, 96.0 / 72.0),
        css("pc", "pc", "Picas", {"pc", "pica", "picas"}, 16),
        css("cssin", "in", "Inches", {"in"}, 96),
        css("csscm", "cm", "Centimeters", {"cm"}, 96 / 2.54),
        css("cssmm", "mm", "Millimeters", {"mm"}, 96 / 25.4),
    };
}

std::optional<std::string_view> impliedSmallerUnit(std::string_view id) { return lookUp(kImpliedSmaller, id); }

std::vector<UnitSpec> units(Category category, double cssBase) {
    std::vector<UnitSpec> listed;
    if (category == C::css) {
        for (UnitSpec& entry : cssCatalog(cssBase))
            if (entry.id == "px" || entry.id == "rem" || entry.id == "em" || entry.id == "pt") listed.push_back(entry);
        return listed;
    }
    for (const UnitSpec& entry : catalog())
        if (entry.category == category) listed.push_back(entry);
    return listed;
}

std::optional<UnitSpec> counterpart(const UnitSpec& unit, double baseValue, double cssBase) {
    if (unit.category == C::time) {
        std::optional<UnitSpec> first;
        std::optional<UnitSpec> largest;
        for (const UnitSpec& other : catalog()) {
            if (other.category != C::time || other.id == unit.id) continue;
            if (!first) first = other;
            if (std::fabs((baseValue - other.constant) / other.coefficient) >= 1) largest = other;
        }
        return largest ? largest : first;
    }
    const auto target = lookUp(kCounterparts, unit.id);
    if (!target) return std::nullopt;
    const std::vector<UnitSpec> searched = unit.category == C::css ? cssCatalog(cssBase) : catalog();
    for (const UnitSpec& entry : searched)
        if (entry.id == *target && entry.category == unit.category) return entry;
    return std::nullopt;
}

}  // namespace nimbril::UnitConversion
