#include <gtest/gtest.h>

#include <unicode/locid.h>

#include "app/model/list_content.h"
#include "app/sources/builtins/sales/sales_total.h"

namespace nimbril {
namespace sales_total_test {

using SalesTotal::Store;

VeskPtr card(std::string id, std::string sourceID, std::string sourceTitle, LayoutContent content,
             std::optional<double> staleAfter = std::nullopt) {
    Vesk made;
    made.payload.id = std::move(id);
    made.payload.title = "Card title";
    made.payload.content = std::move(content);
    made.payload.staleAfter = staleAfter;
    made.source = {std::move(sourceID), std::move(sourceTitle), std::nullopt, std::nullopt};
    return std::make_shared<const Vesk>(std::move(made));
}

StatContent money(double amount, std::string code, std::optional<TypedValue> reference = std::nullopt,
                  std::optional<std::vector<double>> series = std::nullopt) {
    StatContent stat;
    stat.value = TypedValue::currency(amount, std::move(code));
    stat.reference = std::move(reference);
    stat.series = std::move(series);
    return stat;
}

Store store(std::string name, double amount, std::string code, std::optional<double> reference = std::nullopt,
            std::vector<double> series = {}) {
    return {std::move(name), {amount, std::move(code)}, reference, std::move(series), std::nullopt};
}

const CurrencyRates::Rates kRates{"2026-12-15", {{"EUR", 1.0}, {"USD", 2.0}, {"GBP", 0.5}, {"JPY", 0}}};
const icu::Locale kUS("en_US");

const StatContent& statOf(const VeskDraft& draft) { return *draft.content.as<StatContent>(); }

TEST(SalesTotalStores, OnlyMoneyStatsEndingInRevenueFromOthersCountSortedByTheirSourcesTitle) {
    StatContent number;
    number.value = TypedValue::number(12);
    const std::vector<VeskPtr> cards = {
        card("shop.b/revenue", "shop.b", "Beta", money(20, "usd", TypedValue::currency(15, "usd"), {{1, 2}}), 500),
        card("shop.a/revenue", "shop.a", "Alpha", money(10, "EUR", TypedValue::currency(9, "USD"))),
        card("shop.c/revenue", "shop.c", "Gamma", ListContent{}),
        card("shop.d/revenue", "shop.d", "Delta", number),
        card("builtin.sales/revenue", "builtin.sales", "All Sales", money(99, "USD")),
        card("shop.e/revenue-today", "shop.e", "Epsilon", money(5, "USD")),
        card("shop.f/revenue", "shop.f", "Alpha", money(30, "GBP")),
    };
    const auto found = SalesTotal::stores(cards);
    const std::vector<Store> expected = {
        // The reference in another code than the value is dropped; equal names keep card order.
        {"Alpha", {10, "EUR"}, std::nullopt, {}, std::nullopt},
        {"Alpha", {30, "GBP"}, std::nullopt, {}, std::nullopt},
        {"Beta", {20, "USD"}, 15.0, {1, 2}, 500.0},
    };
    EXPECT_EQ(found, expected);
}

TEST(SalesTotalCurrency, PreferenceThenTheStoresOneCodeThenTheLocaleThenDollars) {
    const std::vector<Store> dollars = {store("A", 1, "USD"), store("B", 2, "USD")};
    const std::vector<Store> mixed = {store("A", 1, "USD"), store("B", 2, "EUR")};
    const struct {
        const char* name;
        std::vector<Store> stores;
        std::optional<std::string> preference;
        const char* locale;
        const char* code;
    } cases[] = {
        {"preference as written", mixed, "chf", "en_GB", "chf"},
        {"auto with one code", dollars, "auto", "en_GB", "USD"},
        {"empty with one code", dollars, "", "en_GB", "USD"},
        {"no preference with one code", dollars, std::nullopt, "en_GB", "USD"},
        {"mixed codes take the locale's", mixed, "auto", "en_GB", "GBP"},
        {"no stores take the locale's", {}, "auto", "ja_JP", "JPY"},
        {"a locale without a currency", mixed, "auto", "en_AQ", "USD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SalesTotal::currency(c.stores, c.preference, icu::Locale(c.locale)), c.code) << c.name;
}

TEST(SalesTotalConvert, ConvertsThroughTheEuroWhenBothRatesAreUsable) {
    const struct {
        const char* from;
        const char* to;
        std::optional<CurrencyRates::Rates> rates;
        std::optional<double> amount;
    } cases[] = {
        {"USD", "USD", std::nullopt, 10},     {"USD", "GBP", kRates, 2.5},
        {"EUR", "USD", kRates, 20},           {"USD", "GBP", std::nullopt, std::nullopt},
        {"CHF", "USD", kRates, std::nullopt}, {"USD", "CHF", kRates, std::nullopt},
        {"JPY", "USD", kRates, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SalesTotal::convert(10, c.from, c.to, c.rates), c.amount) << c.from << " to " << c.to;
}

TEST(SalesTotalDraft, NoStoresAndNoCountableStoreShowMessagesOnly) {
    const struct {
        std::vector<Store> stores;
        const char* subtitle;
    } cases[] = {
        {{}, "Connect a store to see today’s revenue here"},
        {{store("A", 1, "USD"), store("B", 2, "EUR")}, "Waiting for exchange rates to add up the stores"},
    };
    for (const auto& c : cases) {
        const VeskDraft draft = SalesTotal::draft(c.stores, "GBP", std::nullopt, kUS);
        EXPECT_EQ(draft.key, "total");
        EXPECT_EQ(draft.title, "All Sales");
        EXPECT_EQ(draft.icon, "dollarsign.circle");
        EXPECT_EQ(draft.state, VeskState::Idle);
        EXPECT_EQ(draft.subtitle, c.subtitle);
        EXPECT_EQ(draft.content, LayoutContent(messageStatContent()));
        EXPECT_TRUE(draft.facts.empty() && draft.actions.empty() && !draft.url && !draft.staleAfter);
    }
}

TEST(SalesTotalDraft, TheSummaryCountsStoresAndNamesRatesOrWhatWasLeftOut) {
    const struct {
        const char* name;
        std::vector<Store> stores;
        const char* code;
        std::optional<CurrencyRates::Rates> rates;
        const char* subtitle;
        double total;
    } cases[] = {
        {"one code", {store("A", 1, "USD"), store("B", 2, "USD")}, "USD", std::nullopt, "2 stores", 3},
        {"converted",
         {store("A", 4, "USD"), store("B", 2, "EUR")},
         "GBP",
         kRates,
         "2 stores · ECB rates of Dec 15, 2026",
         2},
        {"rates not needed", {store("A", 4, "USD")}, "USD", kRates, "1 store", 4},
        {"one left out",
         {store("A", 4, "USD"), store("B", 2, "EUR")},
         "USD",
         std::nullopt,
         "1 store · 1 in another currency left out",
         4},
        {"a code missing from the rates",
         {store("A", 4, "USD"), store("B", 2, "EUR"), store("C", 2, "CHF")},
         "EUR",
         kRates,
         "2 stores · 1 in another currency left out",
         4},
        {"two left out without rates",
         {store("A", 4, "USD"), store("B", 2, "EUR"), store("C", 2, "CHF")},
         "USD",
         std::nullopt,
         "1 store · 2 in other currencies left out",
         4},
    };
    for (const auto& c : cases) {
        const VeskDraft draft = SalesTotal::draft(c.stores, c.code, c.rates, kUS);
        EXPECT_EQ(draft.subtitle, c.subtitle) << c.name;
        const auto* total = std::get_if<TypedValue::Currency>(&statOf(draft).value.storage);
        ASSERT_TRUE(total) << c.name;
        EXPECT_DOUBLE_EQ(total->amount, c.total) << c.name;
        EXPECT_EQ(total->code, c.code) << c.name;
        EXPECT_EQ(statOf(draft).period, "vs yesterday");
        EXPECT_EQ(statOf(draft).upIsGood, true);
    }
}

TEST(SalesTotalDraft, TheReferenceTotalNeedsEveryCountedStoresReference) {
    const struct {
        const char* name;
        std::vector<Store> stores;
        std::optional<TypedValue> reference;
    } cases[] = {
        {"all given", {store("A", 4, "USD", 2.0), store("B", 2, "EUR", 1.0)}, TypedValue::currency(2, "EUR")},
        {"one missing", {store("A", 4, "USD", 2.0), store("B", 2, "EUR")}, std::nullopt},
        {"missing first", {store("A", 4, "USD"), store("B", 2, "EUR", 1.0)}, std::nullopt},
        {"a left-out store's does not matter",
         {store("A", 4, "CHF"), store("B", 2, "EUR", 1.0)},
         TypedValue::currency(1, "EUR")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(statOf(SalesTotal::draft(c.stores, "EUR", kRates, kUS)).reference, c.reference) << c.name;
}

TEST(SalesTotalDraft, TheCurveSumsConvertedPointsAndShortSeriesRepeatTheirLast) {
    const struct {
        const char* name;
        std::vector<Store> stores;
        std::optional<std::vector<double>> series;
    } cases[] = {
        {"3 and 5 points",
         {store("A", 1, "EUR", {}, {1, 2, 3}), store("B", 1, "USD", {}, {2, 2, 2, 4, 6})},
         std::vector<double>{2, 3, 4, 5, 6}},
        {"a store without a series adds nothing",
         {store("A", 1, "EUR", {}, {1, 2}), store("B", 1, "EUR")},
         std::vector<double>{1, 2}},
        {"one point each", {store("A", 1, "EUR", {}, {1}), store("B", 1, "EUR", {}, {2})}, std::nullopt},
        {"a left-out store's points still set the length",
         {store("A", 1, "EUR", {}, {1, 2}), store("B", 1, "CHF", {}, {1, 1, 1})},
         std::vector<double>{1, 2, 2}},
        {"no series", {store("A", 1, "EUR")}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(statOf(SalesTotal::draft(c.stores, "EUR", kRates, kUS)).series, c.series) << c.name;
}

TEST(SalesTotalDraft, StaleAtTheEarliestStoreCountedOrNot) {
    auto a = store("A", 1, "EUR");
    auto b = store("B", 1, "CHF");
    auto c = store("C", 1, "EUR");
    a.staleAfter = 900;
    b.staleAfter = 300;
    EXPECT_EQ(SalesTotal::draft({a, b, c}, "EUR", kRates, kUS).staleAfter, 300.0);
    EXPECT_EQ(SalesTotal::draft({c}, "EUR", kRates, kUS).staleAfter, std::nullopt);
}

TEST(SalesTotalFacts, FewStoresEachInTheirOwnCurrencyLargestFirst) {
    const auto draft =
        SalesTotal::draft({store("A", 4, "USD"), store("B", 3, "EUR"), store("C", 1, "EUR")}, "EUR", kRates, kUS);
    const std::vector<Fact> expected = {
        {"B", TypedValue::currency(3, "EUR")},
        {"A", TypedValue::currency(4, "USD")},
        {"C", TypedValue::currency(1, "EUR")},
    };
    EXPECT_EQ(draft.facts, expected);
}

TEST(SalesTotalFacts, FiveOrMoreShowTheThreeLargestAndTheRestInTheChosenCurrency) {
    std::vector<Store> six = {store("A", 10, "EUR"), store("B", 60, "USD"), store("C", 5, "EUR"),
                              store("D", 40, "EUR"), store("E", 7, "GBP"),  store("F", 20, "EUR")};
    const auto draft = SalesTotal::draft(six, "EUR", kRates, kUS);
    const std::vector<Fact> expected = {
        {"D", TypedValue::currency(40, "EUR")},
        {"B", TypedValue::currency(60, "USD")},
        {"F", TypedValue::currency(20, "EUR")},
        {"3 more", TypedValue::currency(10 + 5 + 14, "EUR")},
    };
    EXPECT_EQ(draft.facts, expected);
    six.pop_back();
    EXPECT_EQ(SalesTotal::draft(six, "EUR", kRates, kUS).facts.back().label, "2 more");
}

TEST(SalesTotalFacts, EqualAmountsKeepNameOrder) {
    const std::vector<SalesTotal::Counted> counted = {{store("A", 1, "EUR"), 1}, {store("B", 1, "EUR"), 1}};
    const auto facts = SalesTotal::facts(counted, "EUR");
    ASSERT_EQ(facts.size(), 2u);
    EXPECT_EQ(facts[0].label, "A");
    const auto draft = SalesTotal::draft({store("A", 1, "EUR"), store("B", 1, "EUR")}, "EUR", kRates, kUS);
    EXPECT_EQ(draft.facts[0].label, "A");
    EXPECT_EQ(draft.facts[1].label, "B");
}

}  // namespace sales_total_test
}  // namespace nimbril
