// Qt's network information behind the reachability port, whatever backend this computer has.
#include "app/platform/network/qt_network_reachability.h"

#include "tests/support/qt_event_loop.h"

#include <gtest/gtest.h>

#include <vector>

namespace nimbril {
namespace qt_network_reachability_test {

class QtNetworkReachabilityTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::ensureCoreApplication(); }

    QtNetworkReachability reachability;
    std::vector<bool> reports;
};

TEST_F(QtNetworkReachabilityTest, TheFirstReportComesSoonAfterStartNeverFromInsideIt) {
    reachability.start([this](bool isUp) { reports.push_back(isUp); });
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(testing::runEvents(5, [this] { return !reports.empty(); }));
    reachability.stop();
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(QtNetworkReachabilityTest, NothingIsReportedAfterStopOrToAReplacedWatcher) {
    std::vector<bool> replaced;
    reachability.start([&replaced](bool isUp) { replaced.push_back(isUp); });
    reachability.start([this](bool isUp) { reports.push_back(isUp); });
    reachability.stop();
    testing::runEvents(0.2);
    EXPECT_TRUE(replaced.empty());
    EXPECT_TRUE(reports.empty());
}

}  // namespace qt_network_reachability_test
}  // namespace nimbril
