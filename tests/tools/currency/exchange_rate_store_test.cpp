#include <gtest/gtest.h>

#include <vector>

#include "app/platform/network/fake_http_client.h"
#include "app/tools/currency/exchange_rate_store.h"

namespace nimbril {
namespace exchange_rate_store_test {

constexpr const char* kFile =
    R"(<Cube time="2026-12-15"><Cube currency="USD" rate="1.05"/><Cube currency="GBP" rate="0.86"/></Cube>)";

class ExchangeRateStoreTest : public ::testing::Test {
protected:
    ExchangeRateStoreTest() { web.answer(address, HttpAnswer{200, kFile}); }

    // Every answer the store gives, in order.
    ExchangeRates::Done record() {
        return [this](ExchangeRates::Answer answer) { answers.push_back(std::move(answer)); };
    }

    const std::string address = ExchangeRateStore::address(std::nullopt);
    FakeHttpClient web;
    ExchangeRateStore store{web, address};
    std::vector<ExchangeRates::Answer> answers;
};

TEST_F(ExchangeRateStoreTest, FetchesTheBanksFileWithATenSecondLimit) {
    store.rates(1000, record());
    ASSERT_EQ(web.requests().size(), 1u);
    EXPECT_EQ(web.requests()[0].url, "https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml");
    EXPECT_EQ(web.requests()[0].timeoutSeconds, 10);
    EXPECT_FALSE(web.requests()[0].postBody);
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_TRUE(answers[0].ok());
    EXPECT_EQ(answers[0].value().day, "2026-12-15");
    EXPECT_DOUBLE_EQ(answers[0].value().perEuro.at("GBP"), 0.86);
}

TEST_F(ExchangeRateStoreTest, CallersDuringAFetchJoinIt) {
    web.holdAnswers();
    store.rates(1000, record());
    store.rates(1001, record());
    EXPECT_EQ(web.requests().size(), 1u);
    EXPECT_TRUE(answers.empty());
    web.release();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[0].ok() && answers[1].ok());
    EXPECT_EQ(answers[0].value(), answers[1].value());
}

TEST_F(ExchangeRateStoreTest, TheCacheAgesByTheMomentItsFetcherPassed) {
    web.holdAnswers();
    store.rates(1000, record());
    web.release();  // however late the transfer ends, the cache counts from 1000
    store.rates(1000 + 21599, record());
    EXPECT_EQ(web.requests().size(), 1u);
    store.rates(1000 + 21600, record());
    EXPECT_EQ(web.requests().size(), 2u);
    EXPECT_EQ(answers.size(), 3u);
}

TEST_F(ExchangeRateStoreTest, FailuresReachEveryWaiterAndAreNotCached) {
    const struct {
        const char* name;
        HttpAnswer answer;
        RatesFetchError error;
    } cases[] = {
        {"offline",
         HttpAnswer::failure(HttpError::noConnection, "no connection"),
         {RatesFetchError::Kind::transfer, HttpError::noConnection, "no connection"}},
        {"timed out",
         HttpAnswer::failure(HttpError::timeout, "timed out"),
         {RatesFetchError::Kind::transfer, HttpError::timeout, "timed out"}},
        {"another status", HttpAnswer{503, kFile}, {}},
        {"no rates in the file", HttpAnswer{200, R"(<Cube time="2026-12-15"/>)"}, {}},
    };
    for (const auto& c : cases) {
        FakeHttpClient failing;
        ExchangeRateStore failingStore(failing, address);
        failing.answer(address, c.answer);
        failing.holdAnswers();
        answers.clear();
        failingStore.rates(1000, record());
        failingStore.rates(1000, record());
        failing.release();
        ASSERT_EQ(answers.size(), 2u) << c.name;
        for (const auto& answer : answers) {
            ASSERT_FALSE(answer.ok()) << c.name;
            EXPECT_EQ(answer.error(), c.error) << c.name;
        }
        failingStore.rates(1001, record());
        EXPECT_EQ(failing.requests().size(), 2u) << c.name << ": the next call fetches again";
    }
}

TEST_F(ExchangeRateStoreTest, AFailedRefetchKeepsTheOldRatesButDoesNotAnswerWithThem) {
    store.rates(1000, record());
    web.answer(address, HttpAnswer::failure(HttpError::noConnection, "no connection"));
    store.rates(1000 + 21600, record());
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[1].ok());
    web.answer(address, HttpAnswer{200, kFile});
    store.rates(1000 + 21601, record());
    EXPECT_EQ(web.requests().size(), 3u) << "the old pair stays stale";
}

TEST_F(ExchangeRateStoreTest, AStoreGoneMidFetchCancelsItAndAnswersNobody) {
    FakeHttpClient slow;
    slow.answer(address, HttpAnswer{200, kFile});
    slow.holdAnswers();
    {
        ExchangeRateStore shortLived(slow, address);
        shortLived.rates(1000, record());
    }
    slow.release();
    EXPECT_EQ(slow.heldCount(), 0u);
    EXPECT_TRUE(answers.empty());
}

TEST(ExchangeRateStoreAddress, TheHostIsASettingWithTheBankAsDefault) {
    const struct {
        std::optional<std::string> setting;
        const char* address;
    } cases[] = {
        {std::nullopt, "https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml"},
        {"https://rates.example.org/", "https://rates.example.org/stats/eurofxref/eurofxref-daily.xml"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/stats/eurofxref/eurofxref-daily.xml"},
        {"http://rates.example.org", "https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExchangeRateStore::address(c.setting), c.address) << c.setting.value_or("none");
}

}  // namespace exchange_rate_store_test
}  // namespace nimbril
