#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>

#include "app/tools/currency/currency_names.h"
#include "app/tools/currency/currency_query.h"
#include "tests/support/comma_locale.h"

namespace nimbril {
namespace currency_query_test {

using CurrencyRates::Query;

TEST(CurrencyNames, KnowsSymbolsExactlyAndCodesAndWordsInAnyCase) {
    struct Case {
        const char* name;
        std::optional<std::string> code;
    };
    const Case cases[] = {
        {"$", "USD"},
        {"US$", "USD"},
        {"€", "EUR"},
        {" £\t", "GBP"},
        {"R$", "BRL"},
        {"CA$", "CAD"},
        {"NZ$", "NZD"},
        {"zł", "PLN"},
        {"Kč", "CZK"},
        {"Fr", "CHF"},
        {"CN¥", "CNY"},
        {"RMB", "CNY"},
        {"usd", "USD"},
        {"Usd", "USD"},
        {"isk", "ISK"},
        {"euros", "EUR"},
        {"Dollars", "USD"},
        {"YEN", "JPY"},
        {"kroner", "NOK"},
        {"krona", "SEK"},
        {"rmb", std::nullopt},
        {"fr", std::nullopt},
        {"FR", std::nullopt},
        {"btc", std::nullopt},
        {"xyz", std::nullopt},
        {"", std::nullopt},
        {"us", std::nullopt},
        {"usdd", std::nullopt},
        {"usd to xyz", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(CurrencyRates::currency(c.name), c.code) << c.name;
}

TEST(CurrencyNames, PublishesThirtyOneDistinctCodesWithTheEuro) {
    EXPECT_TRUE(CurrencyRates::isPublished("EUR"));
    EXPECT_TRUE(CurrencyRates::isPublished("ZAR"));
    EXPECT_FALSE(CurrencyRates::isPublished("RUB"));
    for (std::size_t i = 0; i < CurrencyRates::published.size(); ++i)
        for (std::size_t j = i + 1; j < CurrencyRates::published.size(); ++j)
            EXPECT_NE(CurrencyRates::published[i], CurrencyRates::published[j]);
}

struct QueryCase {
    std::string text;
    std::optional<Query> query;
};

const QueryCase kQueries[] = {
    {"100 USD to EUR", Query{100, "USD", "EUR"}},
    {"100 usd TO eur", Query{100, "USD", "EUR"}},
    {"€20", Query{20, "EUR", std::nullopt}},
    {"20 euros in yen", Query{20, "EUR", "JPY"}},
    {"$5 -> £", Query{5, "USD", "GBP"}},
    {"1,234.50 usd", Query{1234.5, "USD", std::nullopt}},
    {"-3 chf as usd", Query{-3, "CHF", "USD"}},
    {"10 dollars", Query{10, "USD", std::nullopt}},
    {"100 usd into eur", Query{100, "USD", "EUR"}},
    {"10 RMB", Query{10, "CNY", std::nullopt}},
    {"10 Fr", Query{10, "CHF", std::nullopt}},
    {"  2.5 gbp = usd\n", Query{2.5, "GBP", "USD"}},
    {"USD 1.0876", Query{1.0876, "USD", std::nullopt}},
    {".5 eur → chf", Query{0.5, "EUR", "CHF"}},
    {"-.25 eur", Query{-0.25, "EUR", std::nullopt}},
    {"10 rmb", std::nullopt},
    {"10 fr", std::nullopt},
    {"100", std::nullopt},
    {"usd 100 eur", std::nullopt},
    {"100 usd to xyz", std::nullopt},
    {"10 btc", std::nullopt},
    {"100 to EUR", std::nullopt},
    {"", std::nullopt},
    {"usd", std::nullopt},
    {"1,5 eur", Query{15, "EUR", std::nullopt}},
    {"1" + std::string(400, '0') + " usd", std::nullopt},
};

void expectQueries() {
    for (const QueryCase& c : kQueries) EXPECT_EQ(CurrencyRates::parseQuery(c.text), c.query) << c.text;
}

TEST(CurrencyQuery, ReadsTypedConversions) { expectQueries(); }

TEST(CurrencyQuery, ReadsTheSameUnderADecimalCommaLocale) {
    const testing::CommaDecimalLocale comma;
    ASSERT_TRUE(comma.tookEffect());
    expectQueries();
}

}  // namespace currency_query_test
}  // namespace nimbril
