#include <gtest/gtest.h>

#include <vector>

#include "app/platform/clock.h"
#include "app/platform/location/fake_location_service.h"
#include "app/platform/location/fake_reverse_geocoder.h"
#include "app/platform/manual_scheduler.h"
#include "app/sources/builtins/weather/one_shot_location.h"

namespace nimbril::testing {
namespace one_shot_location_test {

using Outcome = OneShotLocation::Outcome;

class OneShotLocationTest : public ::testing::Test {
protected:
    void locate() {
        location.locate([this](Outcome outcome) { outcomes.push_back(outcome); });
    }

    ManualClock clock{1'000};
    ManualScheduler scheduler{clock};
    FakeLocationService service;
    FakeReverseGeocoder geocoder;
    OneShotLocation location{service, geocoder, scheduler};
    std::vector<Outcome> outcomes;
};

TEST_F(OneShotLocationTest, ServicesOffAreDeniedWithoutAPrompt) {
    service.enabled = false;
    service.accessNow = LocationAccess::undetermined;
    locate();
    EXPECT_TRUE(outcomes.empty());  // the check answers later, never from inside the call
    service.answerChecks();
    EXPECT_EQ(outcomes, std::vector<Outcome>{Outcome::denied()});
    EXPECT_EQ(service.accessRequests, 0);
    EXPECT_EQ(service.fixRequests, 0);
}

TEST_F(OneShotLocationTest, AFixIsLocatedWithTheTownTheGeocoderNames) {
    // The geocoder's answer: a town, or none when it failed or the place has no town.
    for (const std::optional<std::string>& town :
         {std::optional<std::string>("Portland"), std::optional<std::string>()}) {
        outcomes.clear();
        locate();
        service.answerChecks();
        scheduler.advance(10);
        service.locate({45.52, -122.68});
        EXPECT_TRUE(outcomes.empty()) << "the town is named first";
        ASSERT_EQ(geocoder.waiting.size(), 1u);
        EXPECT_EQ(geocoder.waiting[0].fix.latitude, 45.52);
        EXPECT_EQ(geocoder.waiting[0].fix.longitude, -122.68);
        // A second position while the first is named asks nothing more.
        service.locate({1, 2});
        EXPECT_EQ(geocoder.waiting.size(), 1u);
        scheduler.advance(9);
        geocoder.answer(town);
        EXPECT_EQ(outcomes, (std::vector<Outcome>{{Outcome::Kind::located, 45.52, -122.68, town}}));
        EXPECT_FALSE(service.hasHandlers());
        EXPECT_EQ(scheduler.pendingCount(), 0u);
    }
}

TEST_F(OneShotLocationTest, AGeocoderThatDoesNotAnswerInTimeFailsTheRequest) {
    locate();
    service.answerChecks();
    scheduler.advance(15);
    service.locate({45.52, -122.68});
    scheduler.advance(OneShotLocation::kFixSeconds - 15);
    EXPECT_EQ(outcomes, std::vector<Outcome>{Outcome::failed()});
    // The late name changes nothing, and the next request is named afresh.
    geocoder.answer("Portland");
    EXPECT_EQ(outcomes.size(), 1u);
    locate();
    service.answerChecks();
    service.locate({5, 6});
    geocoder.answer("Salem");
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[1].name, "Salem");
}

TEST_F(OneShotLocationTest, EachWaitEndsInFailureAtItsLimit) {
    // Waiting for a position, then for the desktop's prompt.
    const std::pair<LocationAccess, double> waits[] = {{LocationAccess::allowed, OneShotLocation::kFixSeconds},
                                                       {LocationAccess::undetermined, OneShotLocation::kPromptSeconds}};
    for (const auto& [access, limit] : waits) {
        outcomes.clear();
        service.accessNow = access;
        locate();
        service.answerChecks();
        scheduler.advance(limit - 0.5);
        EXPECT_TRUE(outcomes.empty()) << limit;
        scheduler.advance(0.5);
        EXPECT_EQ(outcomes, std::vector<Outcome>{Outcome::failed()}) << limit;
        // A late position changes nothing.
        service.locate({1, 2});
        EXPECT_EQ(outcomes.size(), 1u) << limit;
    }
}

TEST_F(OneShotLocationTest, ThePromptAnswerDecides) {
    service.accessNow = LocationAccess::undetermined;
    locate();
    service.answerChecks();
    EXPECT_EQ(service.accessRequests, 1);
    EXPECT_EQ(service.fixRequests, 0);
    scheduler.advance(100);
    service.changeAccess(LocationAccess::undetermined);  // no answer yet: nothing changes
    service.changeAccess(LocationAccess::allowed);
    EXPECT_EQ(service.fixRequests, 1);
    // The fix has twenty seconds from the moment access was given, not the prompt's time left.
    scheduler.advance(19.5);
    EXPECT_TRUE(outcomes.empty());
    scheduler.advance(0.5);
    EXPECT_EQ(outcomes, std::vector<Outcome>{Outcome::failed()});

    outcomes.clear();
    service.accessNow = LocationAccess::undetermined;
    locate();
    service.answerChecks();
    service.changeAccess(LocationAccess::denied);
    EXPECT_EQ(outcomes, std::vector<Outcome>{Outcome::denied()});
}

// The desktop's prompt is told only while the request it belongs to runs: never for services
// that are off, never after the outcome.
TEST_F(OneShotLocationTest, ThePromptIsToldOnlyWhileItsRequestRuns) {
    int prompts = 0;
    const auto locateTelling = [&] {
        location.locate([this](Outcome outcome) { outcomes.push_back(outcome); }, [&] { ++prompts; });
    };
    service.accessNow = LocationAccess::undetermined;
    service.enabled = false;
    locateTelling();
    service.answerChecks();
    service.prompt();
    EXPECT_EQ(prompts, 0) << "services off: nothing asked, nothing shown";
    EXPECT_EQ(outcomes, std::vector<Outcome>{Outcome::denied()});

    service.enabled = true;
    locateTelling();
    EXPECT_EQ(prompts, 0);
    service.answerChecks();
    EXPECT_EQ(prompts, 0) << "asked, but no prompt shown yet";
    service.prompt();
    EXPECT_EQ(prompts, 1);
    service.changeAccess(LocationAccess::denied);
    service.prompt();
    EXPECT_EQ(prompts, 1) << "after the outcome";
}

TEST_F(OneShotLocationTest, ErrorsEndTheRequest) {
    for (const bool denied : {true, false}) {
        outcomes.clear();
        locate();
        service.answerChecks();
        service.fail(denied);
        EXPECT_EQ(outcomes, std::vector<Outcome>{denied ? Outcome::denied() : Outcome::failed()});
    }
    outcomes.clear();
    service.accessNow = LocationAccess::denied;
    locate();
    service.answerChecks();
    EXPECT_EQ(outcomes, std::vector<Outcome>{Outcome::denied()});
    EXPECT_EQ(service.accessRequests, 0);
}

TEST_F(OneShotLocationTest, ASecondRequestFailsAtOnceAndTheFirstGoesOn) {
    locate();
    locate();
    EXPECT_EQ(outcomes, std::vector<Outcome>{Outcome::failed()});
    service.answerChecks();
    service.locate({3, 4});
    geocoder.answer(std::nullopt);
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[1].kind, Outcome::Kind::located);
    // The object serves the next request afresh.
    locate();
    service.answerChecks();
    service.locate({5, 6});
    geocoder.answer(std::nullopt);
    EXPECT_EQ(outcomes.size(), 3u);
}

TEST(OneShotLocationLifetime, AnAnswerAfterTheObjectIsGoneIsDropped) {
    ManualClock clock{0};
    ManualScheduler scheduler{clock};
    FakeLocationService service;
    FakeReverseGeocoder geocoder;
    int heard = 0;
    {
        OneShotLocation location(service, geocoder, scheduler);
        location.locate([&heard](Outcome) { ++heard; });
    }
    service.answerChecks();
    service.locate({1, 2});
    scheduler.advance(200);
    EXPECT_EQ(heard, 0);
    // Gone while its town is being named.
    {
        OneShotLocation location(service, geocoder, scheduler);
        location.locate([&heard](Outcome) { ++heard; });
        service.answerChecks();
        service.locate({1, 2});
    }
    EXPECT_TRUE(geocoder.answer("Portland"));
    EXPECT_EQ(heard, 0);
}

}  // namespace one_shot_location_test
}  // namespace nimbril::testing
