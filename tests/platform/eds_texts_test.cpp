// Reading the data server's words without the data server: a source's key file, and the
// occurrences of an event from its iCalendar text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/platform/calendar/eds_event_expansion.h"
#include "app/platform/evolution/eds_ical.h"
#include "app/platform/evolution/eds_source_data.h"
#include "tests/support/wall_clock.h"

namespace nimbril::testing {
namespace eds_texts_test {

TEST(EdsSourceData, ReadsGroupsEscapesAndLocalisedNames) {
    const std::string text =
        "\n[Data Source]\nDisplayName[de]=Geburtstage\nDisplayName[pt_BR]=Anivers\\sários\n"
        "DisplayName=Birthdays\\s& more\\nlines\nEnabled=false\nParent=contacts-stub\n# a comment\nno equals sign\n"
        "\n[Calendar]\r\nBackendName = contacts \r\nColor=#fed4d3\n[Broken\nKey=kept nowhere\n";
    struct Case {
        const char* locale;
        const char* name;
    };
    for (const Case& c : {Case{"de_DE.UTF-8", "Geburtstage"}, Case{"de", "Geburtstage"}, Case{"pt_BR", "Anivers ários"},
                          Case{"pt_PT", "Birthdays & more\nlines"}, Case{"C.UTF-8", "Birthdays & more\nlines"},
                          Case{"", "Birthdays & more\nlines"}})
        EXPECT_EQ(EdsSourceData(text, c.locale).displayName(), c.name) << c.locale;
    const EdsSourceData data(text, "de_DE");
    EXPECT_FALSE(data.enabled());
    EXPECT_EQ(data.parent(), "contacts-stub");
    EXPECT_EQ(data.value("Calendar", "BackendName"), "contacts");
    EXPECT_EQ(data.value("Calendar", "Color"), "#fed4d3");
    EXPECT_TRUE(data.hasGroup("Calendar"));
    EXPECT_FALSE(data.hasGroup("Task List"));
    EXPECT_EQ(data.value("Broken", "Key"), std::nullopt);
    // Only the locale's own names are kept.
    EXPECT_EQ(data.value("Data Source", "DisplayName[pt_BR]"), std::nullopt);
    EXPECT_TRUE(EdsSourceData("[Data Source]\n", "C").enabled());
}

TEST(EdsSourceData, AHugeTextReadsAsEmptyAndALongValueWhole) {
    EXPECT_FALSE(
        EdsSourceData("[Data Source]\nDisplayName=" + std::string(2 * 1024 * 1024, 'x'), "C").hasGroup("Data Source"));
    const std::string name(100 * 1024, 'y');
    EXPECT_EQ(EdsSourceData("[Data Source]\nDisplayName=" + name + "\n", "C").displayName(), name);
}

EdsComponent event(const std::string& lines) {
    return edsParse("BEGIN:VEVENT\r\nUID:e\r\n" + lines + "END:VEVENT\r\n", ICAL_VEVENT_COMPONENT);
}

std::vector<double> starts(const std::vector<EdsOccurrence>& occurrences) {
    std::vector<double> list;
    for (const auto& occurrence : occurrences) list.push_back(occurrence.start);
    return list;
}

class EdsExpansionTest : public ::testing::Test {
protected:
    PinnedLocale m_pinned{"en_US", "Europe/Berlin"};
    EdsZones m_zones;
    const double m_from = wallClock("UTC", 2030, 1, 1, 0, 0);
    const double m_to = wallClock("UTC", 2030, 5, 1, 0, 0);
};

TEST_F(EdsExpansionTest, AWeeklyRuleKeepsItsHourAcrossSummerTimeLessItsExceptions) {
    const auto weekly = event(
        "DTSTART;TZID=Europe/Berlin:20300318T090000\r\nDTEND;TZID=Europe/Berlin:20300318T100000\r\n"
        "RRULE:FREQ=WEEKLY;COUNT=4\r\nEXDATE;TZID=Europe/Berlin:20300325T090000\r\n"
        "RDATE;TZID=America/New_York:20300420T120000\r\n");
    ASSERT_TRUE(weekly);
    const auto occurrences = edsOccurrences(weekly.get(), m_from, m_to, m_zones);
    const std::vector<double> expected{
        wallClock("Europe/Berlin", 2030, 3, 18, 9, 0), wallClock("Europe/Berlin", 2030, 4, 1, 9, 0),
        wallClock("Europe/Berlin", 2030, 4, 8, 9, 0), wallClock("America/New_York", 2030, 4, 20, 12, 0)};
    EXPECT_EQ(starts(occurrences), expected);
    for (const auto& occurrence : occurrences) {
        EXPECT_EQ(occurrence.end - occurrence.start, 3600);
        EXPECT_FALSE(occurrence.isAllDay);
    }
    // Only what overlaps the window: the one that ends as the window begins is out.
    EXPECT_EQ(starts(edsOccurrences(weekly.get(), expected[1] + 3600, expected[2] + 1, m_zones)),
              std::vector<double>{expected[2]});
}

TEST_F(EdsExpansionTest, AllDayEventsAreWholeLocalDaysAndADateExcludesATimedDay) {
    const auto days = event("DTSTART;VALUE=DATE:20300325\r\nDTEND;VALUE=DATE:20300327\r\nRRULE:FREQ=YEARLY\r\n");
    ASSERT_TRUE(days);
    const auto occurrences = edsOccurrences(days.get(), m_from, m_to, m_zones);
    ASSERT_EQ(occurrences.size(), 1u);
    EXPECT_TRUE(occurrences[0].isAllDay);
    EXPECT_EQ(occurrences[0].start, wallClock("Europe/Berlin", 2030, 3, 25, 0, 0));
    EXPECT_EQ(occurrences[0].end, wallClock("Europe/Berlin", 2030, 3, 27, 0, 0));
    // A date alone is its day here: the day summer time begins is an hour short.
    const auto single = event("DTSTART;VALUE=DATE:20300331\r\n");
    const auto one = edsOccurrences(single.get(), m_from, m_to, m_zones);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].end - one[0].start, 23 * 3600);

    const auto daily = event("DTSTART:20300101T120000Z\r\nRRULE:FREQ=DAILY;COUNT=3\r\nEXDATE;VALUE=DATE:20300102\r\n");
    EXPECT_EQ(starts(edsOccurrences(daily.get(), m_from, m_to, m_zones)),
              (std::vector<double>{wallClock("UTC", 2030, 1, 1, 12, 0), wallClock("UTC", 2030, 1, 3, 12, 0)}));
}

TEST_F(EdsExpansionTest, ZonesTheCalendarDefinesAndFloatingTimes) {
    const auto plusThree = event("DTSTART;TZID=/example.org/Plus-Three:20300107T090000\r\nDURATION:PT30M\r\n");
    ASSERT_TRUE(plusThree);
    // Unknown yet: read as the wall clock here, until the calendar's zone is fetched.
    EXPECT_EQ(edsZoneToFetch(icalcomponent_get_first_property(plusThree.get(), ICAL_DTSTART_PROPERTY)),
              "/example.org/Plus-Three");
    EXPECT_EQ(starts(edsOccurrences(plusThree.get(), m_from, m_to, m_zones)),
              std::vector<double>{wallClock("Europe/Berlin", 2030, 1, 7, 9, 0)});
    ASSERT_TRUE(m_zones.add("/example.org/Plus-Three",
                            "BEGIN:VTIMEZONE\r\nTZID:/example.org/Plus-Three\r\nBEGIN:STANDARD\r\n"
                            "DTSTART:19700101T000000\r\nTZOFFSETFROM:+0300\r\nTZOFFSETTO:+0300\r\nEND:STANDARD\r\n"
                            "END:VTIMEZONE\r\n"));
    const auto occurrences = edsOccurrences(plusThree.get(), m_from, m_to, m_zones);
    ASSERT_EQ(occurrences.size(), 1u);
    EXPECT_EQ(occurrences[0].start, wallClock("UTC", 2030, 1, 7, 6, 0));
    EXPECT_EQ(occurrences[0].end, wallClock("UTC", 2030, 1, 7, 6, 30));
    EXPECT_FALSE(m_zones.add("broken", "BEGIN:VEVENT\r\nEND:VEVENT\r\n"));

    const auto floating = event("DTSTART:20300107T090000\r\n");
    const auto moment = edsOccurrences(floating.get(), m_from, m_to, m_zones);
    ASSERT_EQ(moment.size(), 1u);
    EXPECT_EQ(moment[0].start, wallClock("Europe/Berlin", 2030, 1, 7, 9, 0));
    EXPECT_EQ(moment[0].end, moment[0].start);
}

TEST_F(EdsExpansionTest, RulesThatWouldRunForeverStayBounded) {
    // Every second since 1971: stops after a bounded number of steps, long before the window.
    const auto often = event("DTSTART:19710101T000000Z\r\nRRULE:FREQ=SECONDLY\r\n");
    ASSERT_TRUE(often);
    EXPECT_TRUE(edsOccurrences(often.get(), m_from, m_to, m_zones).empty());
    // Without a start there is nothing to place.
    const auto nowhere = event("SUMMARY:No start\r\n");
    ASSERT_TRUE(nowhere);
    EXPECT_TRUE(edsOccurrences(nowhere.get(), m_from, m_to, m_zones).empty());
    EXPECT_EQ(edsEventSpan(nowhere.get(), m_zones), std::nullopt);
}

TEST(EdsParse, TextsTooDeepOrTooLongAreRefusedAndACalendarGivesItsEvent) {
    std::string deep = "BEGIN:VEVENT\r\nUID:d\r\nDTSTART:20300101T000000Z\r\n";
    for (int i = 0; i < 10000; ++i) deep += "BEGIN:VALARM\r\n";
    for (int i = 0; i < 10000; ++i) deep += "END:VALARM\r\n";
    deep += "END:VEVENT\r\n";
    EXPECT_EQ(edsParse(deep, ICAL_VEVENT_COMPONENT), nullptr);
    const std::string longText =
        "BEGIN:VEVENT\r\nUID:l\r\nDESCRIPTION:" + std::string(9 * 1024 * 1024, 'x') + "\r\nEND:VEVENT\r\n";
    EXPECT_EQ(edsParse(longText, ICAL_VEVENT_COMPONENT), nullptr);
    EXPECT_EQ(edsParse("not a calendar at all", ICAL_VEVENT_COMPONENT), nullptr);
    const auto master = edsParse(
        "BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nUID:t\r\nRECURRENCE-ID:20300101T000000Z\r\nSUMMARY:moved\r\nEND:VTODO\r\n"
        "BEGIN:VTODO\r\nUID:t\r\nSUMMARY:master\r\nEND:VTODO\r\nEND:VCALENDAR\r\n",
        ICAL_VTODO_COMPONENT);
    ASSERT_TRUE(master);
    EXPECT_STREQ(icalcomponent_get_summary(master.get()), "master");
    const auto texts = edsComponentTexts(
        "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:a\r\nEND:VEVENT\r\nBEGIN:VTODO\r\nUID:b\r\nEND:VTODO\r\n"
        "BEGIN:VEVENT\r\nUID:c\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
        ICAL_VEVENT_COMPONENT);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_STREQ(icalcomponent_get_uid(edsParse(texts[1], ICAL_VEVENT_COMPONENT).get()), "c");
    EXPECT_TRUE(edsComponentTexts(deep, ICAL_VEVENT_COMPONENT).empty());
    EXPECT_EQ(edsQueryTime(1'894'006'800), "20300107T090000Z");
}

}  // namespace eds_texts_test
}  // namespace nimbril::testing
