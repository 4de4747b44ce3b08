#include <gtest/gtest.h>

#include <functional>

#include <unicode/locid.h>

#include "app/platform/clock.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/network/fake_http_client.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "app/sources/builtins/custom/custom_source.h"
#include "app/sources/builtins/custom/custom_vesk_store.h"
#include "app/sources/source_context.h"
#include "tests/sources/custom/custom_test_context.h"
#include "tests/sources/source_test_support.h"

namespace nimbril::testing {
namespace custom_source_test {

constexpr double kStart = 1'773'144'000;
const char* const kURL = "https://api.example.com/price?key=abc";

CustomVesk priced(const char* id = "0a1b2c3d") {
    CustomVesk vesk;
    vesk.id = id;
    vesk.name = "Price";
    vesk.url = kURL;
    vesk.path = "data.price";
    return vesk;
}

HttpAnswer ok(double price) { return {200, R"({"data": {"price": )" + std::to_string(price) + "}}"}; }

class CustomSourceTest : public ::testing::Test {
protected:
    CustomSourceTest() {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale("en_US"), status);
    }

    void start() {
        context = customContext(sent, clock);
        SourceContext::Links links;
        links.openSettings = [this] { ++settingsOpened; };
        context->setLinks(std::move(links));
        source = std::make_unique<CustomSource>(
            context, CustomSource::Ports{.customVesks = *store, .web = web, .scheduler = scheduler});
        source->start();
    }

    // What the context sent, in order: "show <key> <state> <subtitle>" or "remove <key>".
    std::vector<std::string> story() const {
        std::vector<std::string> list;
        for (const auto& message : sent) {
            if (const auto* update = std::get_if<VeskUpdate>(&message))
                list.push_back("show " + update->payload.id.substr(15) + " " +
                               std::string(rawValue(update->payload.state)) +
                               (update->payload.subtitle ? " " + *update->payload.subtitle : ""));
            if (const auto* removal = std::get_if<VeskRemove>(&message))
                list.push_back("remove " + removal->id.substr(15));
        }
        return list;
    }
    VeskPayload last() const { return sentCards(sent).back(); }
    // The Authorization header of the latest request; none without one.
    std::optional<std::string> lastAuthorization() const {
        if (web.requests().empty()) return std::nullopt;
        for (const auto& [name, value] : web.requests().back().headers)
            if (name == "Authorization") return value;
        return std::nullopt;
    }
    std::size_t requestCount() const { return web.requests().size(); }
    void press(const char* action, const std::string& key) {
        source->perform(action, "builtin.custom/" + key, std::nullopt);
    }

    ManualClock clock{kStart};
    ManualScheduler scheduler{clock};
    FakeHttpClient web;
    std::shared_ptr<MemorySecretsStore> secrets = std::make_shared<MemorySecretsStore>();
    std::shared_ptr<CustomVeskStore> store = std::make_shared<CustomVeskStore>(std::nullopt, secrets);
    std::vector<VeskMessage> sent;
    std::shared_ptr<SourceContext> context;
    std::unique_ptr<CustomSource> source;
    int settingsOpened = 0;
};

TEST_F(CustomSourceTest, TheSetupCardStandsUntilAVeskIsComplete) {
    CustomVesk unnamed = priced();
    unnamed.name = " ";
    store->save(unnamed);
    scheduler.runDue();
    start();
    EXPECT_EQ(story(), std::vector<std::string>{"show setup idle Show any number from any URL"});
    EXPECT_EQ(last().title, "Custom");
    press("setup", "setup");
    EXPECT_EQ(settingsOpened, 1);
    web.answer(kURL, ok(12.5));
    store->save(priced());
    scheduler.runDue();
    EXPECT_EQ(story(), (std::vector<std::string>{"show setup idle Show any number from any URL", "show 0a1b2c3d idle",
                                                 "remove setup"}));
    EXPECT_EQ(last().title, "Price");
    EXPECT_EQ(std::get<StatContent>(last().content.storage).value, TypedValue::number(12.5));
    ASSERT_EQ(last().actions.size(), 1u);
    EXPECT_EQ(last().actions[0].label, "Refresh");
}

TEST_F(CustomSourceTest, PollsOnTheVesksRhythm) {
    EXPECT_EQ(CustomSource::pollInterval(priced(), SourceDemand::Focused), 300);
    EXPECT_EQ(CustomSource::pollInterval(priced(), SourceDemand::Background), 1200);
    CustomVesk alerting = priced();
    alerting.alert.condition = CustomVesk::Alert::Condition::below;
    EXPECT_EQ(CustomSource::pollInterval(alerting, SourceDemand::Background), 300);
    for (const std::int64_t minutes : {0, -4, 1}) {
        CustomVesk often = priced();
        often.refreshMinutes = minutes;
        EXPECT_EQ(CustomSource::pollInterval(often, SourceDemand::Glanceable), 60) << minutes;
    }

    web.answer(kURL, ok(1));
    store->save(priced());
    scheduler.runDue();
    start();
    context->demand = SourceDemand::Glanceable;
    EXPECT_EQ(requestCount(), 1u);
    // The first answer came in the background: its stale time counts three background intervals.
    EXPECT_EQ(last().staleAfter, kStart + 3 * 1200);
    scheduler.advance(1199);
    EXPECT_EQ(requestCount(), 1u);
    scheduler.advance(1);
    EXPECT_EQ(requestCount(), 2u);
    EXPECT_EQ(last().staleAfter, clock.now() + 3 * 300);
    scheduler.advance(300);
    EXPECT_EQ(requestCount(), 3u);
}

TEST_F(CustomSourceTest, FollowsEditsOfTheStore) {
    web.answer(kURL, ok(1));
    store->save(priced());
    scheduler.runDue();
    start();
    EXPECT_EQ(requestCount(), 1u);
    store->save(priced());  // unchanged: the loop goes on
    scheduler.runDue();
    EXPECT_EQ(requestCount(), 1u);
    CustomVesk edited = priced();
    edited.icon = "star";
    store->save(edited);  // any edit: fetched at once
    scheduler.runDue();
    EXPECT_EQ(requestCount(), 2u);
    EXPECT_EQ(last().icon, "star");
    edited.name = "";
    store->save(edited);
    scheduler.runDue();
    EXPECT_EQ(story().back(), "show setup idle Show any number from any URL");
    EXPECT_EQ(story()[story().size() - 2], "remove 0a1b2c3d");
    scheduler.advance(3600);
    EXPECT_EQ(requestCount(), 2u);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(CustomSourceTest, ProblemsSayWhatWentWrongAndKeepTheLastValue) {
    store->save(priced());
    scheduler.runDue();
    web.answer(kURL, {503, "busy"});
    start();
    EXPECT_EQ(story().back(), "show 0a1b2c3d offline The server answered 503");
    EXPECT_EQ(std::get<StatContent>(last().content.storage).value, TypedValue::text("—"));
    EXPECT_EQ(last().actions[0].label, "Retry");
    web.answer(kURL, ok(7));
    press("refresh", "0a1b2c3d");
    struct Case {
        HttpAnswer answer;
        const char* story;
    };
    const Case cases[] = {
        {{401, ""}, "show 0a1b2c3d failure The server turned the request down (401). Check the token"},
        {{403, ""}, "show 0a1b2c3d failure The server turned the request down (403). Check the token"},
        {{410, ""}, "show 0a1b2c3d failure Nothing at that URL (410)"},
        {{404, ""}, "show 0a1b2c3d failure Nothing at that URL (404)"},
        {{302, ""}, "show 0a1b2c3d offline The server answered 302"},
        {{200, R"({"data": {"price": "n/a"}})"}, "show 0a1b2c3d failure Expected a number, found “n/a”."},
        {{200, R"({"data": {}})"}, "show 0a1b2c3d failure Nothing at “data.price” in the response."},
        {{200, R"({"data": {"price": {}}})"},
         "show 0a1b2c3d failure “data.price” holds more fields. Add one to the path: ."},
        {HttpAnswer::failure(HttpError::timeout, "timed out at https://api.example.com/price"),
         "show 0a1b2c3d offline timed out at https://api.example.com/price"},
    };
    for (const auto& c : cases) {
        web.answer(kURL, c.answer);
        press("refresh", "0a1b2c3d");
        EXPECT_EQ(story().back(), c.story);
        EXPECT_EQ(std::get<StatContent>(last().content.storage).value, TypedValue::number(7)) << c.story;
        EXPECT_FALSE(last().staleAfter);
    }
}

TEST_F(CustomSourceTest, TheTokenGoesLastAsAuthorization) {
    CustomVesk vesk = priced();
    vesk.headers = {
        {"Accept", "application/json"}, {"", "nameless"}, {"authorization", "Key own"}, {"accept", "text/plain"}};
    using Headers = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        std::optional<std::string> token;
        Headers sent;
    };
    const Case cases[] = {
        {std::nullopt, {{"Accept", "text/plain"}, {"authorization", "Key own"}}},
        {"abc", {{"Accept", "text/plain"}, {"Authorization", "Bearer abc"}}},
        {"bEaReR xyz", {{"Accept", "text/plain"}, {"Authorization", "bEaReR xyz"}}},
        {"BASIC dXNlcg==", {{"Accept", "text/plain"}, {"Authorization", "BASIC dXNlcg=="}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CustomSource::requestHeaders(vesk, c.token), c.sent) << c.token.value_or("none");

    // Through the source: the token is read once until the list changes.
    ASSERT_TRUE(store->setToken(std::string("first"), vesk.id).ok());
    web.answer(kURL, ok(1));
    store->save(vesk);
    scheduler.runDue();
    start();
    ASSERT_TRUE(store->setToken(std::string("second"), vesk.id).ok());
    press("refresh", vesk.id);
    store->save(vesk);  // unchanged, but the cache goes
    scheduler.runDue();
    press("refresh", vesk.id);
    ASSERT_EQ(requestCount(), 3u);
    EXPECT_EQ(web.requests()[0].headers.back().second, "Bearer first");
    EXPECT_EQ(web.requests()[1].headers.back().second, "Bearer first");
    EXPECT_EQ(web.requests()[2].headers.back().second, "Bearer second");
    EXPECT_EQ(web.requests()[0].timeoutSeconds, CustomSource::kRequestTimeoutSeconds);
}

// Save stores the record and then its token in one turn; the source's pass comes after both.
TEST_F(CustomSourceTest, ATokenSavedWithANewVeskIsSentWithItsFirstRequest) {
    web.answer(kURL, ok(1));
    start();
    store->save(priced());
    ASSERT_TRUE(store->setToken(std::string("fresh"), priced().id).ok());
    EXPECT_EQ(requestCount(), 0u);
    scheduler.runDue();
    ASSERT_EQ(requestCount(), 1u);
    EXPECT_EQ(web.requests()[0].headers.back().second, "Bearer fresh");
}

TEST_F(CustomSourceTest, AKeyringThatCouldNotAnswerIsAskedAgain) {
    const CustomVesk vesk = priced();
    const std::string service = secretServiceName("app.nimbril.mac.extension", CustomVeskStore::kTokenOwner);
    const std::string account = CustomVeskStore::tokenName(vesk.id);
    struct Case {
        const char* name;
        std::function<void()> before;  // the keyring as the first poll finds it
        std::function<void()> after;   // what changes before the next poll
    };
    const Case cases[] = {
        {"no Secret Service at login",
         [&] {
             ASSERT_TRUE(store->setToken(std::string("abc"), vesk.id).ok());
             secrets->setAvailable(false);
         },
         [&] { secrets->setAvailable(true); }},
        {"a locked keyring", [&] { secrets->putLocked(service, account, "abc"); },
         // Unlocked: the item reads as written.
         [&] { ASSERT_TRUE(store->setToken(std::string("abc"), vesk.id).ok()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        source.reset();
        sent.clear();
        ASSERT_TRUE(store->setToken(std::nullopt, vesk.id).ok());
        web.answer(kURL, ok(1));
        store->save(vesk);
        scheduler.runDue();
        const std::size_t before = requestCount();
        c.before();
        start();
        ASSERT_EQ(requestCount(), before + 1);
        EXPECT_EQ(lastAuthorization(), std::nullopt);
        c.after();
        scheduler.advance(CustomSource::pollInterval(vesk, context->demand));
        ASSERT_EQ(requestCount(), before + 2);
        EXPECT_EQ(lastAuthorization(), "Bearer abc");
    }
}

TEST_F(CustomSourceTest, ATurnedDownRequestReadsTheTokenAgain) {
    const CustomVesk vesk = priced();
    for (const int status : {401, 403}) {
        SCOPED_TRACE(status);
        source.reset();
        ASSERT_TRUE(store->setToken(std::string("old"), vesk.id).ok());
        web.answer(kURL, {status, ""});
        store->save(vesk);
        scheduler.runDue();
        start();
        EXPECT_EQ(lastAuthorization(), "Bearer old");
        ASSERT_TRUE(store->setToken(std::string("new"), vesk.id).ok());
        web.answer(kURL, ok(1));
        scheduler.advance(CustomSource::pollInterval(vesk, context->demand));
        EXPECT_EQ(lastAuthorization(), "Bearer new");
    }
}

TEST_F(CustomSourceTest, AlertsTurnTheCardToAttention) {
    CustomVesk vesk = priced();
    vesk.alert = {CustomVesk::Alert::Condition::above, 100};
    store->save(vesk);
    scheduler.runDue();
    web.answer(kURL, ok(150));
    start();
    EXPECT_EQ(story().back(), "show 0a1b2c3d attention Above 100");
    web.answer(kURL, ok(100));
    press("refresh", vesk.id);
    EXPECT_EQ(story().back(), "show 0a1b2c3d idle");

    vesk.alert = {CustomVesk::Alert::Condition::changes, 0};
    store->save(vesk);  // an edit keeps the last value: 100 again is no change
    scheduler.runDue();
    EXPECT_EQ(story().back(), "show 0a1b2c3d idle");
    web.answer(kURL, ok(101));
    press("refresh", vesk.id);
    EXPECT_EQ(story().back(), "show 0a1b2c3d attention Changed");
    press("refresh", vesk.id);
    EXPECT_EQ(story().back(), "show 0a1b2c3d idle");
}

TEST_F(CustomSourceTest, AChangesAlertIsQuietOnTheFirstValue) {
    CustomVesk vesk = priced();
    vesk.alert.condition = CustomVesk::Alert::Condition::changes;
    web.answer(kURL, ok(5));
    store->save(vesk);
    scheduler.runDue();
    start();
    EXPECT_EQ(last().state, VeskState::Idle);
    EXPECT_FALSE(last().subtitle);
}

TEST_F(CustomSourceTest, ThresholdsAreWrittenInTheLocale) {
    using C = CustomVesk::Alert::Condition;
    struct Case {
        CustomVesk::Alert alert;
        const char* summary;
    };
    const Case cases[] = {
        {{C::above, 1234.5}, "Above 1,234.5"}, {{C::below, 3}, "Below 3"}, {{C::above, 3.14159}, "Above 3.14"},
        {{C::changes, 9}, "Changed"},          {{C::none, 9}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CustomSource::alertSummary(c.alert, "en_US"), c.summary);
    EXPECT_EQ(CustomSource::alertSummary({C::above, 1234.5}, "de_DE"), "Above 1.234,5");
}

TEST_F(CustomSourceTest, ARefreshPressAsksOnceMoreAndOnlyForARunningVesk) {
    web.answer(kURL, ok(1));
    store->save(priced());
    scheduler.runDue();
    start();
    press("refresh", "0a1b2c3d");
    EXPECT_EQ(requestCount(), 2u);
    press("refresh", "ffffffff");
    press("refresh", "");
    source->perform("refresh", "x", std::nullopt);
    EXPECT_EQ(requestCount(), 2u);
    // The loop keeps its own time.
    scheduler.advance(1199);
    EXPECT_EQ(requestCount(), 2u);
    scheduler.advance(1);
    EXPECT_EQ(requestCount(), 3u);
}

TEST_F(CustomSourceTest, ComingIntoViewRefetchesOnlyWhatIsOld) {
    web.answer(kURL, ok(1));
    store->save(priced("aaaaaaaa"));
    scheduler.runDue();
    start();
    scheduler.advance(240);
    store->save(priced("bbbbbbbb"));  // a second vesk, fetched four minutes later
    scheduler.runDue();
    EXPECT_EQ(requestCount(), 2u);
    scheduler.advance(120);  // six minutes and two minutes
    context->demand = SourceDemand::Glanceable;
    source->demandChanged(SourceDemand::Glanceable);
    ASSERT_EQ(requestCount(), 3u);
    EXPECT_EQ(sentCards(sent).back().id, "builtin.custom/aaaaaaaa");
}

TEST_F(CustomSourceTest, AnswersForACancelledLoopOrAfterStopShowNothing) {
    web.answer(kURL, ok(1));
    store->save(priced());
    scheduler.runDue();
    web.holdAnswers();
    start();
    CustomVesk edited = priced();
    edited.icon = "star";
    store->save(edited);  // the first loop's request is cancelled
    scheduler.runDue();
    EXPECT_EQ(web.heldCount(), 1u);
    source->stop();
    EXPECT_EQ(web.heldCount(), 0u);
    const std::size_t cards = sentCards(sent).size();
    web.release();
    EXPECT_EQ(sentCards(sent).size(), cards);
}

}  // namespace custom_source_test
}  // namespace nimbril::testing
