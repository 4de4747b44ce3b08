#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <unicode/timezone.h>

#include "app/platform/clock.h"
#include "app/tools/builtin_tools.h"
#include "app/tools/units/units_tool.h"
#include "tests/tools/units/units_locale.h"

namespace nimbril {
namespace {

using Blocks = std::vector<ToolBlock>;
using Rows = std::vector<std::pair<std::string, std::string>>;

constexpr double kNow = 1784147400;  // 2026-07-15 20:30 UTC
const icu::Locale kEnglish("en_US");
const std::string kHint(UnitsTool::kQueryHint);

ToolBlock text(std::string t) { return ToolBlock{ToolBlock::Text{std::move(t)}}; }
ToolBlock warning(std::string t) { return ToolBlock::status(std::move(t), Tone::Warning); }
ToolBlock headline(std::string t, std::string detail) {
    return ToolBlock{ToolBlock::Headline{std::move(t), std::move(detail)}};
}
ToolBlock table(const Rows& rows) {
    ToolBlock::Table t;
    for (const auto& [name, value] : rows) t.rows.push_back(ToolPair{name, value});
    return ToolBlock{t};
}

class UnitsToolTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(english.tookEffect()); }
    Blocks answer(const char* typed) { return UnitsTool::blocks(typed, kNow, "America/Los_Angeles", kEnglish); }
    testing::DefaultIcuLocale english{"en_US"};
};

TEST_F(UnitsToolTest, HintsAndWarningsForWhatIsNotAConversion) {
    struct Case {
        const char* typed;
        Blocks blocks;
    };
    const Case cases[] = {
        {"", {text(kHint)}},
        {" \n ", {text(kHint)}},
        {"12", {warning("Add a unit, like 12 km or 12 lb")}},
        {"5 oz to ml", {warning("Can’t convert mass to volume")}},
        {"1 px to kg", {warning("Can’t convert CSS length to mass")}},
        {"1 GB to s", {warning("Can’t convert data size to time")}},
        {"abcdefghijklmnopqrstuvwxyz", {warning("“abcdefghijk…opqrstuvwxyz” isn’t a unit I know"), text(kHint)}},
        {"5 furlongs", {warning("“furlongs” isn’t a unit I know"), text(kHint)}},
        {"1e400 km", {warning("“1e400 km” isn’t a unit I know"), text(kHint)}},
    };
    for (const Case& c : cases) EXPECT_EQ(answer(c.typed), c.blocks) << c.typed;
}

TEST_F(UnitsToolTest, UnitAnswersHaveAHeadlineAndTheOtherUnits) {
    struct Case {
        const char* typed;
        Blocks blocks;
    };
    const Case cases[] = {
        {"12 km",
         {headline("7.456 mi", "12 km"), table({{"Centimeters", "1,200,000 cm"},
                                                {"Meters", "12,000 m"},
                                                {"Inches", "472,440.9 in"},
                                                {"Feet", "39,370.1 ft"},
                                                {"Yards", "13,123.4 yd"},
                                                {"Nautical miles", "6.479 nmi"}})}},
        {"180 cm",
         {headline("70.866 in", "180 cm"), table({{"Feet and inches", "5′ 10.9″"},
                                                  {"Millimeters", "1,800 mm"},
                                                  {"Meters", "1.8 m"},
                                                  {"Kilometers", "0.0018 km"},
                                                  {"Feet", "5.906 ft"},
                                                  {"Yards", "1.969 yd"},
                                                  {"Miles", "0.00112 mi"}})}},
        {"350°F to C", {headline("176.7°C", "350°F"), table({{"Kelvin", "449.8 K"}})}},
        {"1.5rem at 18px",
         {headline("27px", "1.5rem"), table({{"em", "1.5em"}, {"Points", "20.25pt"}}),
          text("Root font size 18px. Type “at 10px” to change it.")}},
        {"16px",
         {headline("1rem", "16px"), table({{"em", "1em"}, {"Points", "12pt"}}),
          text("Root font size 16px (the browser default). Type “at 10px” to change it.")}},
        {"2 GiB",
         {headline("2.147 GB", "2 GiB"), table({{"Kilobytes", "2,147,483.6 kB"},
                                                {"Megabytes", "2,147.5 MB"},
                                                {"Terabytes", "0.00215 TB"},
                                                {"Kibibytes", "2,097,152 KiB"},
                                                {"Mebibytes", "2,048 MiB"},
                                                {"Tebibytes", "0.00195 TiB"},
                                                {"Megabits", "17,179.9 Mbit"},
                                                {"Gigabits", "17.18 Gbit"}})}},
        {"90 min",
         {headline("1.5 h", "90 min"), table({{"Milliseconds", "5,400,000 ms"},
                                              {"Seconds", "5,400 s"},
                                              {"Days", "0.0625 d"},
                                              {"Weeks", "0.00893 wk"}})}},
    };
    for (const Case& c : cases) EXPECT_EQ(answer(c.typed), c.blocks) << c.typed;
}

TEST_F(UnitsToolTest, NoFeetAndInchesRowWhenFeetAreTypedOrShown) {
    for (const char* typed : {"1.8 m", "5 ft 11 in"}) {
        const Blocks blocks = answer(typed);
        ASSERT_GE(blocks.size(), 2u) << typed;
        for (const ToolPair& row : blocks[1].as<ToolBlock::Table>()->rows) EXPECT_NE(row.name, "Feet and inches");
    }
    EXPECT_EQ(answer("5 ft 11 in")[0], headline("180.34 cm", "5 ft 11 in"));
    EXPECT_EQ(answer("1.8 m")[0], headline("5.906 ft", "1.8 m"));
}

TEST_F(UnitsToolTest, TimeAnswersShowTheHeadlineClockAndTheOthers) {
    using TimeZoneConversion::clock;
    const std::string la = "America/Los_Angeles";
    const Blocks tokyo = answer("tokyo");
    ASSERT_EQ(tokyo.size(), 2u);
    EXPECT_EQ(tokyo[0], headline(clock(kNow, "Asia/Tokyo", kEnglish), "Tokyo · Thursday, Jul 16"));
    const auto rows = tokyo[1].as<ToolBlock::Table>()->rows;
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0], (ToolPair{"Here", clock(kNow, la, kEnglish) + " · Wed"}));
    EXPECT_EQ(rows[2], (ToolPair{"London", clock(kNow, "Europe/London", kEnglish) + " · Wed"}));
    EXPECT_EQ(rows[5].name, "Singapore");
    EXPECT_EQ(rows[5].value, clock(kNow, "Asia/Singapore", kEnglish)) << "same day as Tokyo: no marker";

    // 3pm London to Tokyo: Tokyo's clock large, London's time in the detail.
    const double at = 1784124000;  // 15:00 in London on the 15th
    const Blocks converted = answer("3pm London to Tokyo");
    EXPECT_EQ(converted[0],
              headline(clock(at, "Asia/Tokyo", kEnglish),
                       "Tokyo · Wednesday, Jul 15 · " + clock(at, "Europe/London", kEnglish) + " in London"));
    EXPECT_EQ(clock(at, "Asia/Tokyo", kEnglish), "11:00\u202FPM") << "ICU 72 writes U+202F before the period";

    // A time on the local clock: the headline is "Here".
    const Blocks local = answer("3pm");
    EXPECT_EQ(local[0], headline(clock(1784152800, la, kEnglish), "Here · Wednesday, Jul 15"));
}

TEST_F(UnitsToolTest, RunsFromTheToolRegistryOverTheInjectedClock) {
    std::unique_ptr<icu::TimeZone> saved(icu::TimeZone::createDefault());
    icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone("Asia/Tokyo"));
    icu::UnicodeString id;
    std::unique_ptr<icu::TimeZone>(icu::TimeZone::createDefault())->getID(id);
    ASSERT_EQ(id, icu::UnicodeString("Asia/Tokyo"));

    ManualClock clock(kNow);
    ToolServices services;
    services.clock = &clock;
    std::shared_ptr<NotchTool> tool;
    for (auto& made : BuiltinTools::make(services))
        if (made->descriptor().id == "tool.units") tool = made;
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->descriptor(), UnitsTool::declaration());
    EXPECT_TRUE(tool->descriptor().live);
    ASSERT_EQ(tool->descriptor().actions.size(), 1u);
    EXPECT_TRUE(tool->descriptor().actions[0].hidden);

    const auto run = [&](const char* typed) {
        Blocks blocks;
        ToolValues values;
        values.values["query"] = ToolValue::text(typed);
        tool->run("convert", values, RunContext{}, [&](Result<Blocks, ToolError> result) {
            ASSERT_TRUE(result.ok());
            blocks = result.value();
        });
        return blocks;
    };
    EXPECT_EQ(run("12 km")[0], headline("7.456 mi", "12 km"));
    const Blocks here = run("london");
    icu::TimeZone::adoptDefault(saved.release());
    ASSERT_EQ(here.size(), 2u);
    EXPECT_EQ(here[0],
              headline(TimeZoneConversion::clock(kNow, "Europe/London", kEnglish), "London · Wednesday, Jul 15"));
    EXPECT_EQ(here[1].as<ToolBlock::Table>()->rows.at(0).name, "Here") << "the machine's zone is the local place";
    EXPECT_EQ(run("")[0], text(kHint));
}

}  // namespace
}  // namespace nimbril
