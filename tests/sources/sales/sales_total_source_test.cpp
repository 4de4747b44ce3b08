#include <gtest/gtest.h>

#include "app/platform/network/fake_http_client.h"
#include "app/sources/builtins/sales/sales_total_source.h"
#include "app/tools/currency/exchange_rate_store.h"
#include "tests/support/comma_locale.h"
#include "tests/sources/other_cards_host.h"
#include "tests/sources/sales/fake_exchange_rates.h"

namespace nimbril {
namespace sales_total_source_test {

const CurrencyRates::Rates kRates{"2026-12-15", {{"EUR", 1.0}, {"USD", 2.0}, {"GBP", 0.5}}};
const RatesFetchError kOffline{RatesFetchError::Kind::transfer, HttpError::noConnection, "offline"};

// The sales total in a British locale beside revenue cards of two shops.
class SalesTotalSourceTest : public testing::OtherCardsHost {
protected:
    void start(SourceDescriptor descriptor = SalesTotalSource::descriptor(), ExchangeRates* from = nullptr) {
        run({std::move(descriptor),
             [](std::shared_ptr<SourceContext> context, const SourceServices& services,
                const SourceSupplies& supplies) -> std::unique_ptr<NativeSource> {
                 return std::make_unique<SalesTotalSource>(
                     std::move(context),
                     SalesTotalSource::Ports{.rates = supplies.rates, .scheduler = services.scheduler}, "en_GB");
             }},
            from ? *from : rates);
    }

    void postRevenue(const std::string& shop, double amount, const std::string& code) {
        VeskPayload payload;
        payload.id = "dev." + shop + "/revenue";
        payload.title = "Revenue";
        StatContent stat;
        stat.value = TypedValue::currency(amount, code);
        payload.content = stat;
        post(std::move(payload), VeskSource{"dev." + shop, "Shop " + shop, std::nullopt, std::nullopt});
    }

    // A dollar store and a euro store, then the source, whose first download ends with `answer`.
    void startWithTwoCurrencies(const ExchangeRates::Answer& answer) {
        postRevenue("a", 4, "USD");
        postRevenue("b", 2, "EUR");
        start();
        rates.answer(answer);
        settle();
    }

    std::optional<std::string> subtitle() const {
        const auto card = shown("total");
        return card ? card->payload.subtitle : std::nullopt;
    }
    std::optional<TypedValue> total() const {
        const auto card = shown("total");
        const auto* stat = card ? card->payload.content.as<StatContent>() : nullptr;
        return stat ? std::optional<TypedValue>(stat->value) : std::nullopt;
    }

    testing::FakeExchangeRates rates;
};

TEST_F(SalesTotalSourceTest, WithoutRevenueCardsItAsksForAStore) {
    start();
    EXPECT_EQ(subtitle(), "Connect a store to see today’s revenue here");
    EXPECT_TRUE(rates.asked.empty());
}

TEST_F(SalesTotalSourceTest, OneCurrencyInAnyCaseNeedsNoRates) {
    start();
    postRevenue("a", 10, "usd");
    postRevenue("b", 5, "USD");
    EXPECT_EQ(subtitle(), "2 stores");
    EXPECT_EQ(total(), TypedValue::currency(15, "USD"));
    EXPECT_TRUE(rates.asked.empty());
}

TEST_F(SalesTotalSourceTest, MixedCurrenciesWaitForRatesThenAddUpInTheLocalesCurrency) {
    postRevenue("a", 4, "USD");
    postRevenue("b", 2, "EUR");
    const double startedAt = clock.now();
    start();
    EXPECT_EQ(subtitle(), "Waiting for exchange rates to add up the stores");
    ASSERT_EQ(rates.asked, std::vector<double>{startedAt});
    rates.answer(kRates);
    settle();
    EXPECT_EQ(subtitle(), "2 stores · ECB rates of 15 Dec 2026");
    EXPECT_EQ(total(), TypedValue::currency(2, "GBP"));
    EXPECT_EQ(rates.asked.size(), 1u);
}

TEST_F(SalesTotalSourceTest, TheBanksFileAddsUpUnderADecimalCommaLocale) {
    const testing::CommaDecimalLocale comma;
    ASSERT_TRUE(comma.tookEffect());
    FakeHttpClient web;
    const std::string address = ExchangeRateStore::address(std::nullopt);
    web.answer(address, HttpAnswer{200, R"(<Cube time="2026-12-15"><Cube currency="USD" rate="1.25"/>)"
                                        R"(<Cube currency="GBP" rate="0.5"/></Cube>)"});
    ExchangeRateStore store(web, address);
    postRevenue("a", 5, "USD");
    postRevenue("b", 2, "EUR");
    start(SalesTotalSource::descriptor(), &store);
    settle();
    EXPECT_EQ(subtitle(), "2 stores · ECB rates of 15 Dec 2026");
    EXPECT_EQ(total(), TypedValue::currency(3, "GBP"));
}

TEST_F(SalesTotalSourceTest, FollowsEveryLaterChangeOfTheOtherCards) {
    start();
    postRevenue("a", 4, "EUR");
    EXPECT_EQ(total(), TypedValue::currency(4, "EUR"));
    postRevenue("a", 6, "EUR");
    postRevenue("b", 1, "EUR");
    EXPECT_EQ(total(), TypedValue::currency(7, "EUR"));
    removeCard("dev.a/revenue", VeskSource{"dev.a", "Shop a", std::nullopt, std::nullopt});
    EXPECT_EQ(total(), TypedValue::currency(1, "EUR"));
}

TEST_F(SalesTotalSourceTest, AChosenCurrencyLeavesOutWhatCannotBeConverted) {
    start();
    setOption("currency", std::string("USD"));
    postRevenue("a", 4, "USD");
    postRevenue("b", 2, "EUR");
    EXPECT_EQ(subtitle(), "1 store · 1 in another currency left out");
    EXPECT_EQ(total(), TypedValue::currency(4, "USD"));
}

TEST_F(SalesTotalSourceTest, AFlagOrNumberOptionCountsAsAuto) {
    // Options read back in their declared kind, so the option is declared as each kind in turn.
    const struct {
        PreferenceDefinition::Kind kind;
        PreferenceValue value;
    } cases[] = {
        {PreferenceDefinition::Kind::checkbox, true},
        {PreferenceDefinition::Kind::number, 3.0},
    };
    for (const auto& c : cases) {
        SourceDescriptor declared = SalesTotalSource::descriptor();
        for (auto& definition : declared.preferences) definition.type = c.kind;
        start(declared);
        postRevenue("a", 4, "CHF");
        setOption("currency", c.value);
        EXPECT_EQ(subtitle(), "1 store");
        EXPECT_EQ(total(), TypedValue::currency(4, "CHF"));
    }
}

TEST_F(SalesTotalSourceTest, AFailedDownloadStartsNoOtherForTenMinutes) {
    startWithTwoCurrencies(kOffline);
    EXPECT_EQ(subtitle(), "Waiting for exchange rates to add up the stores");
    for (int i = 0; i < 5; ++i) {
        scheduler.advance(100);
        postRevenue("a", 5 + i, "USD");
    }
    EXPECT_EQ(rates.asked.size(), 1u);
    scheduler.advance(100);
    postRevenue("a", 20, "USD");
    EXPECT_EQ(rates.asked.size(), 2u) << "due again at the first update after 600 s";
}

TEST_F(SalesTotalSourceTest, OldRatesServeUntilNewOnesArrive) {
    startWithTwoCurrencies(kRates);
    scheduler.advance(21600 + 1);
    postRevenue("a", 8, "USD");
    EXPECT_EQ(rates.asked.size(), 2u);
    EXPECT_EQ(total(), TypedValue::currency(3, "GBP")) << "the old rates still count";
    rates.answer(CurrencyRates::Rates{"2026-12-16", {{"EUR", 1.0}, {"USD", 4.0}, {"GBP", 1.0}}});
    settle();
    EXPECT_EQ(total(), TypedValue::currency(4, "GBP"));
    EXPECT_EQ(subtitle(), "2 stores · ECB rates of 16 Dec 2026");
}

TEST_F(SalesTotalSourceTest, AnUnchangedCardIsNotSentAgain) {
    start();
    postRevenue("a", 4, "EUR");
    const auto before = sends("total");
    VeskPayload other;
    other.id = "dev.other/news";
    other.title = "Something else";
    other.content = messageStatContent();
    post(other, VeskSource{"dev.other", "Other", std::nullopt, std::nullopt});
    setOption("currency", std::string("auto"));
    EXPECT_EQ(sends("total"), before);
    EXPECT_EQ(scheduler.pendingCount(), 0u) << "its own card does not wake it";
}

TEST_F(SalesTotalSourceTest, AStoppedSourceIgnoresTheEndOfItsDownload) {
    postRevenue("a", 4, "USD");
    postRevenue("b", 2, "EUR");
    start();
    ASSERT_EQ(rates.waiting(), 1u);
    host->sync({});
    settle();
    rates.answer(kRates);
    settle();
    EXPECT_FALSE(shown("total"));
}

}  // namespace sales_total_source_test
}  // namespace nimbril
