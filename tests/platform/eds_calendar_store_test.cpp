// The Evolution Data Server backend against the real data server, started by activation on the
// private session bus this test runs on, with its folders in a temporary place. Skipped with a
// message when the data server cannot start.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include <signal.h>

#include <libecal/libecal.h>

#include "app/platform/calendar/eds_calendar_store.h"
#include "tests/support/eds_private_session.h"
#include "tests/support/wall_clock.h"

namespace nimbril::testing {
namespace eds_calendar_store_test {

constexpr const char* kBerlin = "Europe/Berlin";

double utc(int year, int month, int day, int hour, int minute) {
    return wallClock("UTC", year, month, day, hour, minute);
}

ICalComponent* component(const std::string& text) {
    return i_cal_component_new_from_string(("BEGIN:VEVENT\r\n" + text + "END:VEVENT\r\n").c_str());
}

class EdsCalendarStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) GTEST_SKIP() << "No session bus to start the data server on";
        m_session.emplace();
        ASSERT_TRUE(m_session->prepare());
        std::string why;
        m_writer = m_session->openBuiltIn("system-calendar", E_CAL_CLIENT_SOURCE_TYPE_EVENTS, why);
        if (!m_writer) GTEST_SKIP() << why;
    }

    void TearDown() override { m_session.reset(); }

    std::string create(const std::string& text) {
        ICalComponent* event = component(text);
        gchar* uid = nullptr;
        GError* error = nullptr;
        EXPECT_TRUE(e_cal_client_create_object_sync(m_writer, event, E_CAL_OPERATION_FLAG_NONE, &uid, nullptr, &error))
            << (error ? error->message : "");
        g_clear_error(&error);
        g_object_unref(event);
        std::string result = uid ? uid : "";
        g_free(uid);
        return result;
    }

    void modify(const std::string& text, ECalObjModType mod) {
        ICalComponent* event = component(text);
        GError* error = nullptr;
        EXPECT_TRUE(e_cal_client_modify_object_sync(m_writer, event, mod, E_CAL_OPERATION_FLAG_NONE, nullptr, &error))
            << (error ? error->message : "");
        g_clear_error(&error);
        g_object_unref(event);
    }

    PinnedLocale m_pinned{"en_US", kBerlin};
    std::optional<EdsPrivateSession> m_session;
    ECalClient* m_writer = nullptr;
};

const CalendarEventRecord* find(const std::vector<CalendarEventRecord>& events, const std::string& title,
                                double start) {
    for (const auto& event : events)
        if (event.title == title && event.start == start) return &event;
    return nullptr;
}

TEST_F(EdsCalendarStoreTest, ReadsTheBuiltInCalendarAndFollowsItsChanges) {
    const std::string weekly = create(
        "UID:weekly-1\r\nSUMMARY:Weekly\r\nDTSTART:20300107T090000Z\r\nDTEND:20300107T093000Z\r\n"
        "RRULE:FREQ=WEEKLY;COUNT=4\r\nEXDATE:20300114T090000Z\r\nURL:https://meet.google.com/abc-defg-hij\r\n");
    modify(
        "UID:weekly-1\r\nSUMMARY:Weekly moved\r\nRECURRENCE-ID:20300121T090000Z\r\n"
        "DTSTART:20300121T150000Z\r\nDTEND:20300121T153000Z\r\n",
        E_CAL_OBJ_MOD_THIS);
    const std::string overnight =
        create("UID:overnight-1\r\nSUMMARY:Overnight\r\nDTSTART:20300108T210000Z\r\nDTEND:20300109T010000Z\r\n");
    create("UID:allday-1\r\nSUMMARY:Offsite\r\nDTSTART;VALUE=DATE:20300107\r\nDTEND;VALUE=DATE:20300110\r\n");
    create(
        "UID:cancelled-1\r\nSUMMARY:Called off\r\nSTATUS:CANCELLED\r\nDTSTART:20300108T120000Z\r\n"
        "DTEND:20300108T130000Z\r\n");

    EdsCalendarStore store;
    int changes = 0;
    const auto subscription = store.subscribe([&] { ++changes; });
    // The registry answers later: until then no calendars says nothing, and its answer is a change.
    EXPECT_FALSE(store.hasAnswered());
    ASSERT_TRUE(pumpUntil([&] { return store.hasAnswered(); }, 60)) << "the registry never answered";
    EXPECT_TRUE(pumpUntil([&] { return changes > 0; }, 30)) << "the answer came without a change";
    const double from = utc(2030, 1, 6, 0, 0);
    const double to = utc(2030, 2, 3, 0, 0);
    ASSERT_TRUE(pumpUntil([&] { return store.events(from, to).size() >= 6; }, 60))
        << "the backend never read the built-in calendar";

    const auto events = store.events(from, to);
    EXPECT_EQ(store.access(), CalendarAccess::fullAccess);
    const auto calendars = store.eventCalendars();
    EXPECT_NE(std::find(calendars.begin(), calendars.end(), "Personal"), calendars.end());

    // The repeating event: the first, the moved and the last occurrence; the excluded one is gone.
    const auto* first = find(events, "Weekly", utc(2030, 1, 7, 9, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, "system-calendar:weekly-1");
    EXPECT_EQ(first->end, utc(2030, 1, 7, 9, 30));
    EXPECT_EQ(first->url, "https://meet.google.com/abc-defg-hij");
    EXPECT_EQ(first->calendarTitle, "Personal");
    EXPECT_EQ(find(events, "Weekly", utc(2030, 1, 14, 9, 0)), nullptr);
    const auto* moved = find(events, "Weekly moved", utc(2030, 1, 21, 15, 0));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->id, first->id);
    EXPECT_NE(find(events, "Weekly", utc(2030, 1, 28, 9, 0)), nullptr);
    EXPECT_EQ(store.repeats("system-calendar:" + weekly), true);
    EXPECT_EQ(store.repeats("system-calendar:" + overnight), false);
    EXPECT_EQ(store.repeats("system-calendar:missing"), std::nullopt);

    // 22:00 yesterday to 02:00 today in Berlin.
    const auto* late = find(events, "Overnight", wallClock(kBerlin, 2030, 1, 8, 22, 0));
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->end, wallClock(kBerlin, 2030, 1, 9, 2, 0));
    EXPECT_FALSE(late->isAllDay);

    // All day Monday to Wednesday: from Monday's local midnight to Thursday's.
    const auto* allDay = find(events, "Offsite", wallClock(kBerlin, 2030, 1, 7, 0, 0));
    ASSERT_NE(allDay, nullptr);
    EXPECT_TRUE(allDay->isAllDay);
    EXPECT_EQ(allDay->end, wallClock(kBerlin, 2030, 1, 10, 0, 0));

    const auto* cancelled = find(events, "Called off", utc(2030, 1, 8, 12, 0));
    ASSERT_NE(cancelled, nullptr);
    EXPECT_TRUE(cancelled->isCancelled);
    EXPECT_FALSE(late->isCancelled);

    // Another client's change reaches the store's subscribers.
    const int before = changes;
    modify("UID:overnight-1\r\nSUMMARY:Overnight renamed\r\nDTSTART:20300108T210000Z\r\nDTEND:20300109T010000Z\r\n",
           E_CAL_OBJ_MOD_ALL);
    ASSERT_TRUE(pumpUntil([&] { return changes > before; }, 30)) << "no change came";
    EXPECT_NE(find(store.events(from, to), "Overnight renamed", wallClock(kBerlin, 2030, 1, 8, 22, 0)), nullptr);
}

// Events in a zone the calendar defines itself read in that zone once the store fetched it, and
// events another client removes, whole or one moved occurrence, leave the store.
TEST_F(EdsCalendarStoreTest, ReadsTheCalendarsOwnZonesAndFollowsRemovals) {
    ICalComponent* definition = i_cal_component_new_from_string(
        "BEGIN:VTIMEZONE\r\nTZID:/example.org/Plus-Three\r\nBEGIN:STANDARD\r\n"
        "DTSTART:19700101T000000\r\nTZOFFSETFROM:+0300\r\nTZOFFSETTO:+0300\r\nTZNAME:P3\r\n"
        "END:STANDARD\r\nEND:VTIMEZONE\r\n");
    ASSERT_TRUE(definition);
    ICalTimezone* zone = i_cal_timezone_new();
    ASSERT_TRUE(i_cal_timezone_set_component(zone, definition));
    GError* error = nullptr;
    EXPECT_TRUE(e_cal_client_add_timezone_sync(m_writer, zone, nullptr, &error)) << (error ? error->message : "");
    g_clear_error(&error);
    g_object_unref(zone);
    g_object_unref(definition);
    create(
        "UID:zoned-1\r\nSUMMARY:Zoned\r\nDTSTART;TZID=/example.org/Plus-Three:20300107T090000\r\n"
        "DTEND;TZID=/example.org/Plus-Three:20300107T100000\r\n");
    create(
        "UID:daily-1\r\nSUMMARY:Daily\r\nDTSTART:20300108T080000Z\r\nDTEND:20300108T081500Z\r\n"
        "RRULE:FREQ=DAILY;COUNT=3\r\n");
    modify(
        "UID:daily-1\r\nSUMMARY:Daily moved\r\nRECURRENCE-ID:20300109T080000Z\r\nDTSTART:20300109T120000Z\r\n"
        "DTEND:20300109T121500Z\r\n",
        E_CAL_OBJ_MOD_THIS);
    create("UID:gone-1\r\nSUMMARY:Gone\r\nDTSTART:20300110T080000Z\r\nDTEND:20300110T090000Z\r\n");

    EdsCalendarStore store;
    int changes = 0;
    const auto subscription = store.subscribe([&] { ++changes; });
    const double from = utc(2030, 1, 6, 0, 0);
    const double to = utc(2030, 1, 13, 0, 0);
    ASSERT_TRUE(pumpUntil([&] { return find(store.events(from, to), "Zoned", utc(2030, 1, 7, 6, 0)) != nullptr; }, 60))
        << "the event in the calendar's own zone was never read in it";
    auto events = store.events(from, to);
    EXPECT_EQ(find(events, "Zoned", utc(2030, 1, 7, 6, 0))->end, utc(2030, 1, 7, 7, 0));
    ASSERT_NE(find(events, "Daily moved", utc(2030, 1, 9, 12, 0)), nullptr);
    EXPECT_EQ(find(events, "Daily", utc(2030, 1, 9, 8, 0)), nullptr);
    EXPECT_NE(find(events, "Gone", utc(2030, 1, 10, 8, 0)), nullptr);

    // The moved occurrence removed alone: the day has no occurrence left; then a whole event.
    int before = changes;
    EXPECT_TRUE(e_cal_client_remove_object_sync(m_writer, "daily-1", "20300109T080000Z", E_CAL_OBJ_MOD_THIS,
                                                E_CAL_OPERATION_FLAG_NONE, nullptr, &error))
        << (error ? error->message : "");
    g_clear_error(&error);
    ASSERT_TRUE(pumpUntil([&] { return changes > before; }, 30)) << "no change came";
    ASSERT_TRUE(pumpUntil([&] { return !find(store.events(from, to), "Daily moved", utc(2030, 1, 9, 12, 0)); }, 30));
    events = store.events(from, to);
    EXPECT_NE(find(events, "Daily", utc(2030, 1, 8, 8, 0)), nullptr);
    EXPECT_NE(find(events, "Daily", utc(2030, 1, 10, 8, 0)), nullptr);
    EXPECT_EQ(find(events, "Daily", utc(2030, 1, 9, 8, 0)), nullptr);
    before = changes;
    EXPECT_TRUE(e_cal_client_remove_object_sync(m_writer, "gone-1", nullptr, E_CAL_OBJ_MOD_ALL,
                                                E_CAL_OPERATION_FLAG_NONE, nullptr, &error))
        << (error ? error->message : "");
    g_clear_error(&error);
    ASSERT_TRUE(pumpUntil([&] { return changes > before; }, 30)) << "no change came";
    EXPECT_TRUE(pumpUntil([&] { return !find(store.events(from, to), "Gone", utc(2030, 1, 10, 8, 0)); }, 30));
    EXPECT_EQ(store.repeats("system-calendar:gone-1"), std::nullopt);
    EXPECT_EQ(store.repeats("system-calendar:daily-1"), true);
}

// The registry, the factory and the calendar's own process all end (a crash, an update): the
// store opens the calendar again once the bus has started them anew, and follows it as before.
TEST_F(EdsCalendarStoreTest, FollowsTheCalendarAgainAfterTheDataServerEnded) {
    create("UID:before-1\r\nSUMMARY:Before\r\nDTSTART:20300304T100000Z\r\nDTEND:20300304T110000Z\r\n");
    EdsCalendarStore store;
    const double from = utc(2030, 3, 1, 0, 0);
    const double to = utc(2030, 3, 8, 0, 0);
    const auto shows = [&](const char* title, double start) {
        return find(store.events(from, to), title, start) != nullptr;
    };
    ASSERT_TRUE(pumpUntil([&] { return shows("Before", utc(2030, 3, 4, 10, 0)); }, 60))
        << "the backend never read the built-in calendar";

    EdsPrivateSession::endDataServer();
    std::string why;
    m_writer = m_session->openBuiltIn("system-calendar", E_CAL_CLIENT_SOURCE_TYPE_EVENTS, why);
    ASSERT_NE(m_writer, nullptr) << why;
    create("UID:after-1\r\nSUMMARY:After\r\nDTSTART:20300305T100000Z\r\nDTEND:20300305T110000Z\r\n");
    EXPECT_TRUE(pumpUntil(
        [&] { return shows("Before", utc(2030, 3, 4, 10, 0)) && shows("After", utc(2030, 3, 5, 10, 0)); }, 60))
        << "the store did not follow the calendar once the data server was started again";
}

}  // namespace eds_calendar_store_test
}  // namespace nimbril::testing
