// The GeoClue backend as far as a computer without GeoClue can show it, on its own and as the
// program loads it from its module.
#include "app/platform/location/geoclue_location_service.h"

#include "app/platform/clock.h"
#include "app/platform/location/lazy_location_service.h"
#include "app/platform/qt_scheduler.h"
#include "tests/app/program_modules.h"
#include "tests/support/qt_event_loop.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>

#include <vector>

namespace nimbril {
namespace geoclue_location_service_test {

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

// One test of the program (each runs in a process of its own), so the module is not yet mapped.
TEST_F(GeoClueLocationServiceTest, TheProgramsServiceLoadsGeoClueFromItsModuleOnTheFirstCheck) {
    SystemClock clock;
    QtScheduler scheduler(clock);
    LazyLocationService service(NIMBRIL_MODULES, scheduler);
    service.setHandlers({});
    EXPECT_EQ(service.access(), LocationAccess::undetermined);
    EXPECT_FALSE(testing::mapsProgramModule("nimbril-location.so"));
    std::vector<bool> answers;
    service.checkEnabled([&answers](bool enabled) { answers.push_back(enabled); });
    EXPECT_TRUE(testing::mapsProgramModule("nimbril-location.so"));
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(testing::runEvents(30, [&answers] { return !answers.empty(); }));
    testing::runEvents(0.2);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(service.access(), LocationAccess::undetermined) << "GeoClue's answer before a request";
}

TEST_F(GeoClueLocationServiceTest, NothingIsAnsweredOnceTheServiceIsGone) {
    std::vector<bool> answers;
    {
        GeoClueLocationService service;
        service.checkEnabled([&answers](bool enabled) { answers.push_back(enabled); });
    }
    testing::runEvents(1);
    // On a busy machine the bus may answer after that second. A blocking call behind the
    // service's returns only once that answer has come (the bus keeps a connection's order), so
    // it has then come and gone with nobody told; and no answer stays in Qt's connection at exit.
    QDBusConnection bus = QDBusConnection::systemBus();
    if (bus.isConnected())
        bus.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                QStringLiteral("/org/freedesktop/DBus"),
                                                QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
    testing::runEvents(0.2);
    EXPECT_TRUE(answers.empty());
}

}  // namespace geoclue_location_service_test
}  // namespace nimbril
