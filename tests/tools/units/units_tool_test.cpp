#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <unicode/timezone.h>

#include "app/platform/clock.h"
#include "app/tools/builtin_tools.h"
#include "app/tools/currency/no_exchange_rates.h"
#include "app/tools/units/units_tool.h"
#include "tests/sources/sales/fake_exchange_rates.h"
#include "tests/support/builtin_tools_rig.h"
#include "tests/support/comma_locale.h"
#include "tests/tools/units/units_locale.h"

namespace nimbril {

// Readable blocks in failure messages.
void PrintTo(const ToolBlock& block, std::ostream* out) {
    if (const auto* h = block.as<ToolBlock::Headline>())
        *out << "headline(" << h->text << " | " << h->detail.value_or("") << ")";
    if (const auto* t = block.as<ToolBlock::Text>()) *out << "text(" << t->text << ")";
    if (const auto* s = block.as<ToolBlock::Status>()) *out << "status(" << s->text << ")";
    if (const auto* t = block.as<ToolBlock::Table>())
        for (const ToolPair& row : t->rows) *out << "[" << row.name << ": " << row.value << "]";
}

namespace units_tool_test {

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

    // A long word is cut by characters, not bytes: a letter with a combining mark is one.
    const auto letters = [](std::size_t count) {
        std::string word;
        for (std::size_t i = 0; i < count; ++i) word += "a\u0308";
        return word;
    };
    EXPECT_EQ(answer(("5 " + letters(26)).c_str()),
              (Blocks{warning("“" + letters(11) + "…" + letters(12) + "” isn’t a unit I know"), text(kHint)}));
    EXPECT_EQ(answer(("5 " + letters(24)).c_str())[0], warning("“" + letters(24) + "” isn’t a unit I know"));
}

struct UnitCase {
    const char* typed;
    Blocks blocks;
};

std::vector<UnitCase> unitCases() {
    return {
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
        {"1,5 km",
         {headline("0.932 mi", "1.5 km"), table({{"Millimeters", "1,500,000 mm"},
                                                 {"Centimeters", "150,000 cm"},
                                                 {"Meters", "1,500 m"},
                                                 {"Inches", "59,055.1 in"},
                                                 {"Feet", "4,921.3 ft"},
                                                 {"Yards", "1,640.4 yd"},
                                                 {"Nautical miles", "0.81 nmi"}})}},
    };
}

TEST_F(UnitsToolTest, UnitAnswersHaveAHeadlineAndTheOtherUnits) {
    for (const UnitCase& c : unitCases()) EXPECT_EQ(answer(c.typed), c.blocks) << c.typed;
}

TEST_F(UnitsToolTest, UnitAnswersAreTheSameUnderADecimalCommaLocale) {
    testing::CommaDecimalLocale comma;
    ASSERT_TRUE(comma.tookEffect());
    for (const UnitCase& c : unitCases()) EXPECT_EQ(answer(c.typed), c.blocks) << c.typed;
}

TEST(UnitsToolInGerman, NumbersAreWrittenAndReadTheGermanWay) {
    testing::DefaultIcuLocale german("de_DE");
    ASSERT_TRUE(german.tookEffect());
    const icu::Locale locale("de_DE");
    const Blocks km = UnitsTool::blocks("2,125 km", kNow, "Europe/Berlin", locale);
    ASSERT_EQ(km.size(), 2u);
    EXPECT_EQ(km[0], headline("1,32 mi", "2,125 km"));
    EXPECT_EQ(km[1].as<ToolBlock::Table>()->rows.at(0), (ToolPair{"Millimeters", "2.125.000 mm"}));
    EXPECT_EQ(UnitsTool::blocks("1.500,5 km", kNow, "Europe/Berlin", locale)[0], headline("932,37 mi", "1.500,5 km"));
    const Blocks tokyo = UnitsTool::blocks("9am london to tokyo", kNow, "Europe/Berlin", locale);
    EXPECT_EQ(tokyo[0], headline("17:00", "Tokyo · Mittwoch, 15. Juli · 09:00 in London"));
}

TEST_F(UnitsToolTest, ALocaleThatWritesDecimalCommasReadsThem) {
    const icu::Locale german("de_DE");
    struct Case {
        const char* typed;
        const icu::Locale& locale;
        double meters;
    };
    const Case cases[] = {
        {"1,5 km", kEnglish, 1500}, {"1,500 km", kEnglish, 1500000}, {"1.500,5 km", german, 1500500},
        {"2,125 km", german, 2125}, {"1,5 km", german, 1500},        {"1.500 km", german, 1500000},
    };
    for (const Case& c : cases) {
        const auto parsed = UnitConversion::parse(c.typed, c.locale);
        ASSERT_TRUE(parsed.ok()) << c.typed;
        EXPECT_DOUBLE_EQ(parsed->quantity.baseValue, c.meters) << c.typed;
    }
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

CurrencyRates::Rates someRates() {
    CurrencyRates::Rates rates;
    rates.day = "2026-07-15";
    rates.perEuro = {{"EUR", 1}, {"USD", 1.1}, {"GBP", 0.85}, {"JPY", 160}, {"CHF", 0.95}, {"ZAR", 20}};
    return rates;
}

const std::string kRatesNote =
    "European Central Bank reference rates for Jul 15, 2026. For reference, not for trading.";

TEST_F(UnitsToolTest, CurrencyAnswersConvertAtTheDaysRates) {
    const Blocks dollars = UnitsTool::currencyBlocks({100, "USD", "EUR"}, someRates(), kEnglish);
    EXPECT_EQ(
        dollars,
        (Blocks{headline("€90.91", "$100.00 · 1 USD = 0.90909 EUR"),
                table({{"British Pound", "£77.27"}, {"Japanese Yen", "¥14,545"}, {"Swiss Franc", "CHF\u00A086.36"}}),
                text(kRatesNote)}));
    // No target: a dollar amount goes to euros, anything else to dollars in US English.
    const Blocks euros = UnitsTool::currencyBlocks({100, "EUR", std::nullopt}, someRates(), kEnglish);
    EXPECT_EQ(euros[0], headline("$110.00", "€100.00 · 1 EUR = 1.1 USD"));
    // A currency without a rate that day, or a rate that is no rate, gets the fetch failure's answer.
    EXPECT_EQ(UnitsTool::currencyBlocks({5, "USD", "INR"}, someRates(), kEnglish), UnitsTool::ratesUnavailable());
    CurrencyRates::Rates broken = someRates();
    broken.perEuro["USD"] = 0;
    EXPECT_EQ(UnitsTool::currencyBlocks({5, "USD", "EUR"}, broken, kEnglish), UnitsTool::ratesUnavailable());
    EXPECT_EQ(UnitsTool::ratesUnavailable(),
              (Blocks{ToolBlock::status("Couldn’t get today’s exchange rates", Tone::Critical),
                      text("Rates come from the European Central Bank. Check your connection, then try again.")}));
}

TEST_F(UnitsToolTest, TheDefaultTargetIsTheLocalesOwnCurrency) {
    struct Case {
        const char* from;
        const char* locale;
        const char* target;
    };
    const Case cases[] = {
        {"EUR", "en_US", "USD"}, {"USD", "en_US", "EUR"}, {"USD", "de_DE", "EUR"}, {"EUR", "de_DE", "USD"},
        {"USD", "ja_JP", "JPY"}, {"GBP", "en_GB", "USD"}, {"EUR", "en_GB", "GBP"}, {"EUR", "es_AR", "USD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnitsTool::defaultTarget(c.from, icu::Locale(c.locale)), c.target) << c.from << " " << c.locale;
}

class UnitsToolRunTest : public UnitsToolTest {
protected:
    ManualClock clock{kNow};
    testing::FakeExchangeRates rates;
    UnitsTool tool{{.clock = clock, .rates = rates}};

    struct Run {
        std::optional<Result<Blocks, ToolError>> answer;
    };
    std::shared_ptr<Run> start(const char* typed, const RunContext& context = {}) {
        auto run = std::make_shared<Run>();
        ToolValues values;
        values.values["query"] = ToolValue::text(typed);
        tool.run("convert", values, context, [run](Result<Blocks, ToolError> result) { run->answer = result; });
        return run;
    }
};

TEST_F(UnitsToolRunTest, CurrencyQueriesWaitForTheRatesOfTheMoment) {
    const auto run = start("100 USD to EUR");
    EXPECT_FALSE(run->answer) << "the answer waits on the store";
    ASSERT_EQ(rates.asked, std::vector<double>{kNow});
    rates.answer(someRates());
    ASSERT_TRUE(run->answer && run->answer->ok());
    EXPECT_EQ(run->answer->value()[0], headline("€90.91", "$100.00 · 1 USD = 0.90909 EUR"));

    const auto failed = start("100 EUR");
    rates.answer(RatesFetchError{RatesFetchError::Kind::transfer, HttpError::timeout, "timed out"});
    ASSERT_TRUE(failed->answer && failed->answer->ok());
    EXPECT_EQ(failed->answer->value(), UnitsTool::ratesUnavailable());

    // Units and time zones answer at once, without asking for rates.
    const auto units = start("12 km");
    ASSERT_TRUE(units->answer);
    EXPECT_EQ(rates.waiting(), 0u);
    EXPECT_EQ(rates.asked.size(), 2u);
}

TEST_F(UnitsToolRunTest, ALateAnswerOfACancelledRunIsDropped) {
    RunContext context;
    const auto run = start("100 USD", context);
    context.cancel.cancel();
    rates.answer(someRates());
    ASSERT_TRUE(run->answer);
    ASSERT_FALSE(run->answer->ok());
    EXPECT_EQ(run->answer->error(), ToolError::cancelled());
}

TEST_F(UnitsToolRunTest, CurrencyQueriesReadTheSameUnderADecimalCommaLocale) {
    testing::CommaDecimalLocale comma;
    ASSERT_TRUE(comma.tookEffect());
    const auto run = start("1,234.50 usd to eur");
    rates.answer(someRates());
    ASSERT_TRUE(run->answer && run->answer->ok());
    EXPECT_EQ(run->answer->value()[0], headline("€1,122.27", "$1,234.50 · 1 USD = 0.90909 EUR"));
}

TEST_F(UnitsToolTest, WithoutARateStoreACurrencyQueryGetsTheFailure) {
    ManualClock clock(kNow);
    NoExchangeRates none;
    UnitsTool tool({.clock = clock, .rates = none});
    ToolValues values;
    values.values["query"] = ToolValue::text("100 USD to EUR");
    Blocks blocks;
    tool.run("convert", values, RunContext{}, [&](Result<Blocks, ToolError> result) { blocks = result.value(); });
    EXPECT_EQ(blocks, UnitsTool::ratesUnavailable());
}

TEST_F(UnitsToolTest, RunsFromTheToolRegistryOverTheInjectedClock) {
    std::unique_ptr<icu::TimeZone> saved(icu::TimeZone::createDefault());
    icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone("Asia/Tokyo"));
    icu::UnicodeString id;
    std::unique_ptr<icu::TimeZone>(icu::TimeZone::createDefault())->getID(id);
    ASSERT_EQ(id, icu::UnicodeString("Asia/Tokyo"));

    ManualClock clock(kNow);
    testing::BuiltinToolsRig rig;
    rig.services.clock = clock;
    std::shared_ptr<NotchTool> tool;
    for (auto& made : BuiltinTools::make(rig.services))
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

}  // namespace units_tool_test
}  // namespace nimbril
