// The running application on a desktop without a session bus, where Evolution Data Server cannot
// answer: its calendars and task lists are empty and answered, and the data server's module, found
// beside the program, stays unmapped.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/platform/calendar/lazy_calendar_store.h"
#include "app/platform/modules/module_loader.h"
#include "app/platform/tasks/lazy_reminders_backend.h"
#include "tests/app/program_modules.h"
#include "tests/app/running_app_fixture.h"

namespace nimbril::testing {
namespace data_server_absent_xvfb_test {

class NoSessionBusTest : public RunningAppTest {
protected:
    // Before the Qt application, whose desktop integration may open the session bus first.
    void SetUp() override {
        if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS")) m_address = address;
        ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (temp / "no-bus").string()).c_str(), 1);
        ASSERT_NO_FATAL_FAILURE(useOwnFolders());
    }
    void TearDown() override {
        RunningAppTest::TearDown();
        if (m_address)
            ::setenv("DBUS_SESSION_BUS_ADDRESS", m_address->c_str(), 1);
        else
            ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

private:
    std::optional<std::string> m_address;
};

TEST_F(NoSessionBusTest, TheCalendarsAndTaskListsAreEmptyWithoutMappingTheDataServersModule) {
    ASSERT_TRUE(std::filesystem::exists(modulesFolder() / "nimbril-evolution.so")) << "the module could be loaded";
    AppRoot::Platform faces = ownPlatform();
    CalendarStore* calendars = &faces.services.calendars.get();
    RemindersBackend* tasks = &faces.services.tasks.get();
    ASSERT_NE(dynamic_cast<LazyCalendarStore*>(calendars), nullptr) << "the platform's own";
    ASSERT_NE(dynamic_cast<LazyRemindersBackend*>(tasks), nullptr) << "the platform's own";
    ASSERT_NO_FATAL_FAILURE(startRoot(std::move(faces)));

    EXPECT_TRUE(calendars->hasAnswered()) << "no calendars is the answer";
    EXPECT_TRUE(calendars->sourceKinds().empty());
    EXPECT_TRUE(calendars->eventCalendars().empty());
    EXPECT_TRUE(tasks->lists().empty());
    EXPECT_FALSE(mapsProgramModule("nimbril-evolution.so"));
}

}  // namespace data_server_absent_xvfb_test
}  // namespace nimbril::testing
