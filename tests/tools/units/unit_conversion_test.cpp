#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/tools/units/unit_catalog.h"
#include "app/tools/units/unit_numbers.h"
#include "app/tools/units/unit_query.h"
#include "tests/tools/units/units_locale.h"

namespace nimbril::UnitConversion {
namespace unit_conversion_test {

const icu::Locale kEnglish("en_US");
const icu::Locale kGerman("de_DE");

class UnitConversionTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(english.tookEffect()); }
    testing::DefaultIcuLocale english{"en_US"};
};

std::vector<std::string> ids(const std::vector<UnitSpec>& units) {
    std::vector<std::string> out;
    for (const UnitSpec& unit : units) out.push_back(unit.id);
    return out;
}

TEST_F(UnitConversionTest, TheCatalogHoldsEveryUnitOnceWithTheCSSUnitsBeside) {
    EXPECT_EQ(catalog().size(), 61u);
    EXPECT_EQ(cssCatalog(16).size(), 8u);
    std::set<std::string> seen;
    for (const UnitSpec& unit : catalog()) EXPECT_TRUE(seen.insert(unit.id).second) << unit.id;
    for (const UnitSpec& unit : cssCatalog(16)) EXPECT_TRUE(seen.insert(unit.id).second) << unit.id;
    EXPECT_EQ(ids(units(Category::css, 16)), (std::vector<std::string>{"px", "rem", "em", "pt"}));
    EXPECT_EQ(ids(units(Category::time, 16)), (std::vector<std::string>{"ms", "s", "min", "h", "d", "wk", "yr"}));
    EXPECT_EQ(cssCatalog(18)[1].coefficient, 18);
}

TEST_F(UnitConversionTest, UnitWordsFindTheirCandidatesInPriorityOrder) {
    struct Case {
        const char* word;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {"m", {"m", "min"}},
        {"oz", {"oz"}},
        {"fl oz", {"floz"}},
        {"t", {"t"}},
        {"in", {"in", "cssin"}},
        {"cm", {"cm", "csscm"}},
        {"mm", {"mm", "cssmm"}},
        {"pt", {"pt"}},
        {"pints", {"pint"}},
        {"B", {"B"}},
        {"b", {"bit"}},
        {"kb", {"kB"}},
        {"kB", {"kB"}},
        {"KB", {"kB"}},
        {"Kb", {"kbit"}},
        {"mb", {"MB"}},
        {"MB", {"MB"}},
        {"Mb", {"Mbit"}},
        {"KiB", {"KiB"}},
        {"°F", {"f"}},
        {"F", {"f"}},
        {"f", {"f"}},
        {"\u2103", {"c"}},
        {" km/h ", {"km/h"}},
        {"", {}},
        {"furlong", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ids(candidates(c.word, cssCatalog(16))), c.ids) << c.word;
}

TEST_F(UnitConversionTest, AmountsSplitIntoNumbersWithTheirUnitWords) {
    struct Case {
        const char* text;
        std::vector<NumberUnitPair> pairs;
    };
    const Case cases[] = {
        {"5 ft 11 in", {{5, "ft"}, {11, "in"}}},
        {"5'11\"", {{5, "'"}, {11, "\""}}},
        {"1,250.5 km", {{1250.5, "km"}}},
        {".5 kg", {{0.5, "kg"}}},
        {"1e3 m", {{1000, "m"}}},
        {"12", {{12, ""}}},
        {"3 fl oz", {{3, "fl oz"}}},
        {"-4 °C", {{-4, "°C"}}},
        {"hello", {}},
        {"- 5 m", {}},
        {"1e400 km", {}},  // too large for a double: no infinite amount
    };
    for (const Case& c : cases) EXPECT_EQ(numberUnitPairs(c.text), c.pairs) << c.text;
}

TEST_F(UnitConversionTest, FailuresSayWhatIsWrong) {
    struct Case {
        const char* text;
        ParseError error;
    };
    const Case cases[] = {
        {"", ParseError::empty()},
        {"  \n ", ParseError::empty()},
        {"12", ParseError::missingUnit()},
        {"hello", ParseError::unknownUnit("hello")},
        {"5 foo", ParseError::unknownUnit("foo")},
        {"5 kg 3 m", ParseError::unknownUnit("kg")},
        {"5 oz to ml", ParseError::mismatch(Category::mass, Category::volume)},
        {"1 px to kg", ParseError::mismatch(Category::css, Category::mass)},
        {"16px at 0px", ParseError::unknownUnit("px at")},
        {"1e400 km", ParseError::unknownUnit("1e400 km")},
        {"1e300 PB", ParseError::unknownUnit("1e300 PB")},  // fits a double, but not in bits
        {"5 kg 3", ParseError::missingUnit()},
        // A target that names no unit does not split: it reads as part of the amount.
        {"3 ft to furlongs", ParseError::unknownUnit("ft to furlongs")},
    };
    for (const Case& c : cases) {
        const auto parsed = parse(c.text, kEnglish);
        ASSERT_FALSE(parsed.ok()) << c.text;
        EXPECT_EQ(parsed.error(), c.error) << c.text;
    }
}

struct Reading {
    const char* text;
    double baseValue;
    Category category;
    const char* unit;
    const char* display;
    std::vector<std::string> parts;
    const char* target;  // empty: none
    double cssBase;
};

void expectReading(const Reading& c, const icu::Locale& locale) {
    const auto parsed = parse(c.text, locale);
    ASSERT_TRUE(parsed.ok()) << c.text;
    const Query& q = parsed.value();
    EXPECT_NEAR(q.quantity.baseValue, c.baseValue, std::abs(c.baseValue) * 1e-12) << c.text;
    EXPECT_EQ(q.quantity.category, c.category) << c.text;
    EXPECT_EQ(q.quantity.unit.id, c.unit) << c.text;
    EXPECT_EQ(q.quantity.display, c.display) << c.text;
    EXPECT_EQ(q.quantity.parts, c.parts) << c.text;
    EXPECT_EQ(q.target ? q.target->id : std::string(), c.target) << c.text;
    EXPECT_EQ(q.cssBase, c.cssBase) << c.text;
}

TEST_F(UnitConversionTest, QueriesReadTheWayPeopleTypeThem) {
    const double feet511 = 5 * 0.3048 + 11 * 0.0254;
    const Reading cases[] = {
        {"5 ft 11", feet511, Category::length, "in", "5 ft 11 in", {"ft", "in"}, "", 16},
        {"5 ft 11 in", feet511, Category::length, "in", "5 ft 11 in", {"ft", "in"}, "", 16},
        {"5'11\"", feet511, Category::length, "in", "5 ft 11 in", {"ft", "in"}, "", 16},
        {"72F", 40 * 5.0 / 9.0 + 273.15, Category::temperature, "f", "72°F", {"f"}, "", 16},
        {"\u221240 °C to F", 233.15, Category::temperature, "c", "-40°C", {"c"}, "f", 16},
        {"3 GB in MB", 2.4e10, Category::data, "GB", "3 GB", {"GB"}, "MB", 16},
        {"12 in", 0.3048, Category::length, "in", "12 in", {"in"}, "", 16},
        {"90 m to h", 5400, Category::time, "min", "90 min", {"min"}, "h", 16},
        {"5 m", 5, Category::length, "m", "5 m", {"m"}, "", 16},
        {"1 h 30", 5400, Category::time, "min", "1 h 30 min", {"h", "min"}, "", 16},
        {"1 pt", 4.0 / 3.0, Category::css, "pt", "1pt", {"pt"}, "", 16},
        {"1 B", 8, Category::data, "B", "1 B", {"B"}, "", 16},
        {"1 b", 1, Category::data, "bit", "1 bit", {"bit"}, "", 16},
        {"1.5rem at 18px", 27, Category::css, "rem", "1.5rem", {"rem"}, "", 18},
        {"16px to in", 16, Category::css, "px", "16px", {"px"}, "cssin", 16},
        {"1 ft to in", 0.3048, Category::length, "ft", "1 ft", {"ft"}, "in", 16},
        {"1,500 km", 1.5e6, Category::length, "km", "1,500 km", {"km"}, "", 16},
        {"10 km -> mi", 1e4, Category::length, "km", "10 km", {"km"}, "mi", 16},
        {"10 km\u2192mi", 1e4, Category::length, "km", "10 km", {"km"}, "mi", 16},
    };
    for (const Reading& c : cases) expectReading(c, kEnglish);
}

TEST_F(UnitConversionTest, NumbersAreWrittenInTheLocale) {
    struct Case {
        double value;
        const icu::Locale& locale;
        std::optional<int> maxFraction;
        const char* text;
    };
    const Case cases[] = {
        {0, kEnglish, std::nullopt, "0"},
        {12, kEnglish, std::nullopt, "12"},
        {1803.4, kEnglish, std::nullopt, "1,803.4"},
        {180.344, kEnglish, std::nullopt, "180.34"},
        {0.0018034, kEnglish, std::nullopt, "0.0018"},
        {7.4564543, kEnglish, std::nullopt, "7.456"},
        {0.0000001, kEnglish, std::nullopt, "1E-7"},
        {2.5e15, kEnglish, std::nullopt, "2.5E15"},
        {176.6667, kEnglish, 1, "176.7"},
        {0.0000001, kEnglish, 1, "1E-7"},
        {1803.4, kGerman, std::nullopt, "1.803,4"},
        {-40, kEnglish, 1, "-40"},
    };
    for (const Case& c : cases) EXPECT_EQ(number(c.value, c.locale, c.maxFraction), c.text) << c.value;

    const auto unit = [](const char* id) {
        for (const UnitSpec& u : catalog())
            if (u.id == id) return u;
        return cssCatalog(16)[0];
    };
    EXPECT_EQ(formatted(176.66667, unit("c"), kEnglish), "176.7°C");
    EXPECT_EQ(formatted(5.9055, unit("ft"), kEnglish), "5.906 ft");
    EXPECT_EQ(formatted(27.000001, cssCatalog(16)[0], kEnglish), "27px");
}

TEST_F(UnitConversionTest, FeetAndInchesOnlyForHumanHeights) {
    struct Case {
        double meters;
        std::optional<std::string> text;
    };
    const Case cases[] = {{0.29, std::nullopt}, {1.8, "5′ 10.9″"},    {1.83, "6′ 0″"},
                          {3.0, "9′ 10.1″"},    {3.01, std::nullopt}, {0.3, "0′ 11.8″"}};
    for (const Case& c : cases) EXPECT_EQ(feetAndInches(c.meters), c.text) << c.meters;
}

TEST_F(UnitConversionTest, CounterpartsAreTheUnitsPeopleConvertTo) {
    const auto find = [](const std::vector<UnitSpec>& units, const char* id) {
        for (const UnitSpec& u : units)
            if (u.id == id) return u;
        ADD_FAILURE() << id;
        return units.front();
    };
    struct Case {
        UnitSpec unit;
        double baseValue;
        const char* target;
    };
    const Case cases[] = {
        {find(catalog(), "ms"), 0.001, "s"},
        {find(catalog(), "min"), 5400, "h"},
        {find(catalog(), "wk"), 1209600, "d"},
        {find(catalog(), "c"), 287.15, "f"},
        {find(catalog(), "GiB"), 8 * 1073741824.0, "GB"},
        {find(cssCatalog(16), "px"), 16, "rem"},
        {find(cssCatalog(16), "cssin"), 96, "px"},
    };
    for (const Case& c : cases) {
        const auto target = counterpart(c.unit, c.baseValue, 16);
        ASSERT_TRUE(target) << c.unit.id;
        EXPECT_EQ(target->id, c.target) << c.unit.id;
    }
}

}  // namespace unit_conversion_test
}  // namespace nimbril::UnitConversion
