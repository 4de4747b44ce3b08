#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <unicode/locid.h>

#include "app/tools/currency/currency_rates.h"
#include "tests/support/comma_locale.h"

namespace nimbril {
namespace {

using CurrencyRates::Rates;

std::string fixture(const std::string& name) {
    std::ifstream file(std::string(RATES_FIXTURES) + "/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

TEST(CurrencyRatesParse, ReadsTheDayAndRatesWhateverTheQuotes) {
    const auto rates = CurrencyRates::parse(fixture("daily_rates.xml"));
    ASSERT_TRUE(rates);
    EXPECT_EQ(*rates, (Rates{"2026-12-15", {{"EUR", 1.0}, {"USD", 1.05}}}));
}

TEST(CurrencyRatesParse, SkipsUnusableRatesAndLetsALaterPairReplaceAnEarlierOne) {
    const auto rates = CurrencyRates::parse(fixture("several_rates.xml"));
    ASSERT_TRUE(rates);
    // JPY at 0 is skipped; "usd" is no code; the second GBP wins.
    EXPECT_EQ(*rates, (Rates{"2026-12-14", {{"EUR", 1.0}, {"USD", 1.0812}, {"GBP", 0.86}, {"CHF", 0.9402}}}));
}

TEST(CurrencyRatesParse, GivesNothingForFilesItCannotUse) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"a day without rates", R"(<Cube time="2026-12-15"></Cube>)"},
        {"only a rate of 0", R"(<Cube time="2026-12-15"><Cube currency="USD" rate="0"/></Cube>)"},
        {"rates without a day", R"(<Cube><Cube currency="USD" rate="1.05"/></Cube>)"},
        {"a day of the wrong form", R"(<Cube time="15.12.2026"><Cube currency="USD" rate="1.05"/></Cube>)"},
        {"a rate that is no number", R"(<Cube time="2026-12-15"><Cube currency="USD" rate="1.0.5"/></Cube>)"},
        {"bytes that are not UTF-8", "<Cube time=\"2026-12-15\"><Cube currency=\"USD\" rate=\"1.05\"/>\xff</Cube>"},
        {"nothing at all", ""},
    };
    for (const auto& c : cases) EXPECT_FALSE(CurrencyRates::parse(c.bytes)) << c.name;
}

TEST(CurrencyRatesParse, ReadsTheFilesPointUnderADecimalCommaLocale) {
    const testing::CommaDecimalLocale comma;
    ASSERT_TRUE(comma.tookEffect());
    const struct {
        const char* name;
        std::string bytes;
        std::optional<Rates> rates;
    } cases[] = {
        {"the bank's file", fixture("several_rates.xml"),
         Rates{"2026-12-14", {{"EUR", 1.0}, {"USD", 1.0812}, {"GBP", 0.86}, {"CHF", 0.9402}}}},
        {"a rate below one", R"(<a time="2026-12-15"/><b currency="GBP" rate="0.8612"/>)",
         Rates{"2026-12-15", {{"EUR", 1.0}, {"GBP", 0.8612}}}},
        {"a comma is no point", R"(<a time="2026-12-15"/><b currency="GBP" rate="0,86"/>)", std::nullopt},
        {"a rate that is no number", R"(<a time="2026-12-15"/><b currency="USD" rate="1.0.5"/>)", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(CurrencyRates::parse(c.bytes), c.rates) << c.name;
}

TEST(CurrencyRatesParse, ARateForTheEuroReplacesItsOne) {
    const auto rates =
        CurrencyRates::parse(R"(<a time="2026-12-15"/><b currency="EUR" rate="1.5"/><b currency="USD" rate="1.05"/>)");
    ASSERT_TRUE(rates);
    EXPECT_DOUBLE_EQ(rates->perEuro.at("EUR"), 1.5);
}

TEST(CurrencyRatesDayText, ShowsThePublicationDayInTheLocalesAbbreviatedStyle) {
    const struct {
        const char* day;
        const char* locale;
        const char* shown;
    } cases[] = {
        {"2026-12-15", "en_US", "Dec 15, 2026"}, {"2026-12-15", "de_DE", "15.12.2026"},
        {"2026-01-01", "en_US", "Jan 1, 2026"},  {"latest", "en_US", "latest"},
        {"2026-13-40", "en_US", "2026-13-40"},
    };
    for (const auto& c : cases)
        EXPECT_EQ((Rates{c.day, {{"EUR", 1.0}}}).dayText(icu::Locale(c.locale)), c.shown) << c.day << " " << c.locale;
}

}  // namespace
}  // namespace nimbril
