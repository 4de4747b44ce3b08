// The GeoClue backend as far as a computer without GeoClue can show it.
#include "app/platform/location/geoclue_location_service.h"

#include "tests/support/qt_event_loop.h"

#include <gtest/gtest.h>

#include <vector>

namespace nimbril {
namespace {

class GeoClueLocationServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::ensureCoreApplication(); }
};

TEST_F(GeoClueLocationServiceTest, TheServicesCheckAnswersOnceAndNeverFromInsideTheCall) {
    GeoClueLocationService service;
    std::vector<bool> answers;
    service.checkEnabled([&answers](bool enabled) { answers.push_back(enabled); });
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(testing::runEvents(30, [&answers] { return !answers.empty(); }));
    testing::runEvents(0.2);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(service.access(), LocationAccess::undetermined);
}

TEST_F(GeoClueLocationServiceTest, NothingIsAnsweredOnceTheServiceIsGone) {
    std::vector<bool> answers;
    {
        GeoClueLocationService service;
        service.checkEnabled([&answers](bool enabled) { answers.push_back(enabled); });
    }
    testing::runEvents(1);
    EXPECT_TRUE(answers.empty());
}

}  // namespace
}  // namespace nimbril
