#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

#include <unicode/locid.h>

#include "app/tools/currency/currency_rates.h"
#include "tests/support/comma_locale.h"

namespace nimbril {
namespace currency_rates_test {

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

TEST(CurrencyRatesParse, HostileFilesAreReadInOnePass) {
    const std::string day = R"(<Cube time="2026-12-15">)";
    const std::string usd = R"(<Cube currency="USD" rate="1.05"/>)";
    const std::string megabyte(1 << 20, ' ');
    const struct {
        const char* name;
        std::string bytes;
        std::optional<Rates> rates;
    } cases[] = {
        {"40,000 spaces between the code and the rate",
         day + R"(<Cube currency="GBP")" + std::string(40000, ' ') + R"(rate="0.86"/>)",
         Rates{"2026-12-15", {{"EUR", 1.0}, {"GBP", 0.86}}}},
        {"a megabyte of mixed blanks",
         day + "<Cube currency='GBP'" + std::string(1 << 19, '\t') + megabyte + "rate='0.86'/>",
         Rates{"2026-12-15", {{"EUR", 1.0}, {"GBP", 0.86}}}},
        {"40,000 spaces and no rate after them", day + R"(<Cube currency="GBP")" + std::string(40000, ' ') + usd,
         Rates{"2026-12-15", {{"EUR", 1.0}, {"USD", 1.05}}}},
        {"a 60,000-digit rate", day + R"(<Cube currency="GBP" rate=")" + std::string(60000, '9') + R"("/>)" + usd,
         Rates{"2026-12-15", {{"EUR", 1.0}, {"USD", 1.05}}}},
        {"a 60,000-digit rate alone", day + R"(<Cube currency="GBP" rate=")" + std::string(60000, '9') + R"("/>)",
         std::nullopt},
        {"a tiny rate of many digits", day + R"(<Cube currency="GBP" rate="0.)" + std::string(60000, '0') + R"(1"/>)",
         std::nullopt},
        {"a megabyte of points as a rate",
         day + R"(<Cube currency="GBP" rate=")" + std::string(1 << 20, '.') + R"("/>)" + usd,
         Rates{"2026-12-15", {{"EUR", 1.0}, {"USD", 1.05}}}},
        {"a rate that never closes", day + usd + R"(<Cube currency="GBP" rate=")" + std::string(1 << 20, '1'),
         Rates{"2026-12-15", {{"EUR", 1.0}, {"USD", 1.05}}}},
        {"a megabyte of currency= before the day",
         [] {
             std::string text;
             while (text.size() < (1u << 20)) text += "currency=";
             return text;
         }() +
             day + usd,
         Rates{"2026-12-15", {{"EUR", 1.0}, {"USD", 1.05}}}},
        {"a megabyte of time= and no day",
         [] {
             std::string text;
             while (text.size() < (1u << 20)) text += "time='2026-";
             return text;
         }() +
             usd,
         std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(CurrencyRates::parse(c.bytes), c.rates) << c.name;
}

// The reading by hand agrees with the file's definition as patterns on many small files made of
// the pieces the patterns care about.
TEST(CurrencyRatesParse, AgreesWithItsPatternsOnManySmallFiles) {
    const auto expected = [](const std::string& text) -> std::optional<Rates> {
        static const std::regex dayPattern(R"(time=["'](\d{4}-\d{2}-\d{2})["'])");
        static const std::regex ratePattern(R"(currency=["']([A-Z]{3})["']\s+rate=["']([0-9.]+)["'])");
        std::smatch found;
        if (!std::regex_search(text, found, dayPattern)) return std::nullopt;
        Rates rates{found[1].str(), {{"EUR", 1.0}}};
        for (auto it = std::sregex_iterator(text.begin(), text.end(), ratePattern); it != std::sregex_iterator();
             ++it) {
            const std::string rate = (*it)[2].str();
            double value = 0;
            const auto [end, error] = std::from_chars(rate.data(), rate.data() + rate.size(), value);
            if (error == std::errc() && end == rate.data() + rate.size() && std::isfinite(value) && value > 0)
                rates.perEuro[(*it)[1].str()] = value;
        }
        if (rates.perEuro.size() < 2) return std::nullopt;
        return rates;
    };
    const std::vector<std::string> pieces = {
        "time=", "\"",  "'",  "2026-12-15", "2026-1-15", "currency=", "USD",
        "EUR",   "Usd", "US", " ",          "\n",        "\t",        "rate=",
        "1.5",   "0",   ".",  "..",         "7",         "x",         "currency=\"GBP\" rate=\"0.86\""};
    std::mt19937 random(107);
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(1, 14);
    const std::string day = "time='2026-12-15'";
    for (int i = 0; i < 40000; ++i) {
        std::string text = i % 2 ? day : "";
        for (int n = length(random); n > 0; --n) text += pieces[piece(random)];
        EXPECT_EQ(CurrencyRates::parse(text), expected(text)) << text;
    }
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

}  // namespace currency_rates_test
}  // namespace nimbril
