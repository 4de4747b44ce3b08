#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/render/layouts/month/month_cells.h"

namespace nimbril {
namespace month_cells_test {

const Calendar kBerlin("Europe/Berlin", "en_US");

MonthContent month(std::string first, std::string today, int firstWeekday = 1) {
    MonthContent content;
    content.month = std::move(first);
    content.today = std::move(today);
    content.selected = content.today;
    content.firstWeekday = firstWeekday;
    return content;
}

std::vector<MonthCells::DayCell> cells(const MonthContent& content) {
    std::vector<MonthCells::DayCell> all;
    for (const auto& row : MonthCells::grid(content, kBerlin)) all.insert(all.end(), row.begin(), row.end());
    return all;
}

std::vector<std::string> keysWhere(const MonthContent& content, bool (*marked)(const MonthCells::DayCell&)) {
    std::vector<std::string> keys;
    for (const auto& cell : cells(content))
        if (marked(cell)) keys.push_back(cell.key);
    return keys;
}

bool today(const MonthCells::DayCell& cell) { return cell.isToday; }
bool selected(const MonthCells::DayCell& cell) { return cell.isSelected; }

TEST(MonthGridCells, RowsStartAtTheFirstWeekday) {
    struct Case {
        std::string month;
        int firstWeekday;
        std::size_t rows;
        std::string firstKey;
        std::string lastKey;
    };
    const Case cases[] = {
        {"2026-02-01", 1, 4, "2026-02-01", "2026-02-28"},  // 28 days from a Sunday
        {"2026-02-01", 2, 5, "2026-01-26", "2026-03-01"},
        {"2026-08-01", 1, 6, "2026-07-26", "2026-09-05"},  // 31 days from the last column
        // Summer time starts on 29 March in Berlin; the days still step one by one.
        {"2026-03-01", 2, 6, "2026-02-23", "2026-04-05"},
        {"2026-10-01", 7, 6, "2026-09-26", "2026-11-06"},  // a Thursday, Saturday first
        {"2026-3", 1, 0, "", ""},
    };
    for (const Case& c : cases) {
        const auto rows = MonthCells::grid(month(c.month, "2026-02-10", c.firstWeekday), kBerlin);
        ASSERT_EQ(rows.size(), c.rows) << c.month << " from " << c.firstWeekday;
        if (rows.empty()) continue;
        for (const auto& row : rows) EXPECT_EQ(row.size(), 7u);
        EXPECT_EQ(rows.front().front().key, c.firstKey);
        EXPECT_EQ(rows.back().back().key, c.lastKey);
    }
    const auto march = cells(month("2026-03-01", "2026-03-10", 2));
    for (std::size_t i = 1; i < march.size(); ++i)
        if (march[i].inMonth && march[i - 1].inMonth) {
            EXPECT_EQ(march[i].day, march[i - 1].day + 1) << march[i].key;
        }
}

TEST(MonthGridCells, TodayAndSelectionCompareKeysAsText) {
    MonthContent otherMonthToday = month("2026-02-01", "2026-03-01", 2);
    otherMonthToday.selected = "2026-02-14";
    EXPECT_EQ(keysWhere(otherMonthToday, today), std::vector<std::string>{"2026-03-01"});
    EXPECT_FALSE(cells(otherMonthToday).back().inMonth);
    EXPECT_EQ(keysWhere(otherMonthToday, selected), std::vector<std::string>{"2026-02-14"});

    MonthContent datesOnly = otherMonthToday;
    datesOnly.datesOnly = true;
    EXPECT_TRUE(keysWhere(datesOnly, selected).empty());
    EXPECT_EQ(keysWhere(datesOnly, today), std::vector<std::string>{"2026-03-01"});

    // Read as a date elsewhere, but no cell's key is written this way.
    MonthContent unpadded = month("2026-03-01", "2026-3-7");
    unpadded.selected = "2026-3-7";
    EXPECT_TRUE(keysWhere(unpadded, today).empty());
    EXPECT_TRUE(keysWhere(unpadded, selected).empty());

    MonthContent sameDay = month("2026-03-01", "2026-03-07");
    EXPECT_EQ(keysWhere(sameDay, today), keysWhere(sameDay, selected));
}

TEST(MonthGridCells, CountsGiveADotAndASpokenName) {
    MonthContent content = month("2026-03-01", "2026-03-10");
    content.counts = {{"2026-03-05", 1}, {"2026-03-06", 12}, {"2026-04-02", 3}};
    for (const auto& cell : cells(content)) {
        const auto found = content.counts.find(cell.key);
        EXPECT_EQ(cell.count, found == content.counts.end() ? 0 : found->second) << cell.key;
        EXPECT_EQ(cell.number, std::to_string(cell.day));
    }
    const std::pair<std::int64_t, std::string> spoken[] = {{0, "5"}, {1, "5, 1 event"}, {12, "5, 12 events"}};
    for (const auto& [count, text] : spoken) EXPECT_EQ(MonthCells::spokenDay("5", count), text);
}

// The days of the months before and after say their month, so no two days of a grid share a
// name: August 2026 from Sunday shows 26 to 31 July and 1 to 5 September.
TEST(MonthGridCells, EveryDayOfTheGridHasANameOfItsOwn) {
    MonthContent content = month("2026-08-01", "2026-08-10");
    content.counts = {{"2026-07-31", 1}, {"2026-09-02", 3}, {"2026-08-31", 2}};
    struct Case {
        std::string locale;
        std::string key;
        std::string spoken;
    };
    const Case cases[] = {
        {"en_US", "2026-07-26", "July 26"},
        {"en_US", "2026-07-31", "July 31, 1 event"},
        {"en_US", "2026-08-01", "1"},
        {"en_US", "2026-08-31", "31, 2 events"},
        {"en_US", "2026-09-02", "September 2, 3 events"},
        {"de_DE", "2026-07-26", "26. Juli"},
        {"de_DE", "2026-08-26", "26"},
    };
    for (const Case& c : cases) {
        const Calendar calendar("Europe/Berlin", c.locale);
        std::string spoken;
        for (const auto& row : MonthCells::grid(content, calendar))
            for (const auto& cell : row)
                if (cell.key == c.key) spoken = cell.spoken;
        EXPECT_EQ(spoken, c.spoken) << c.locale << " " << c.key;
    }
    std::set<std::string> names;
    const auto all = cells(content);
    for (const auto& cell : all) names.insert(cell.spoken);
    EXPECT_EQ(names.size(), all.size()) << "two days of the grid share a name";
}

TEST(MonthWeekStrip, ShowsTheWeekOfToday) {
    struct Case {
        std::string today;
        int firstWeekday;
        std::vector<std::string> keys;
        std::string letters;
        int todayAt;  // -1: no day is marked
    };
    const Case cases[] = {
        {"2026-03-11",
         2,
         {"2026-03-09", "2026-03-10", "2026-03-11", "2026-03-12", "2026-03-13", "2026-03-14", "2026-03-15"},
         "MTWTFSS",
         2},
        {"2026-03-30",
         1,
         {"2026-03-29", "2026-03-30", "2026-03-31", "2026-04-01", "2026-04-02", "2026-04-03", "2026-04-04"},
         "SMTWTFS",
         1},
        {"2026-12-31",
         2,
         {"2026-12-28", "2026-12-29", "2026-12-30", "2026-12-31", "2027-01-01", "2027-01-02", "2027-01-03"},
         "MTWTFSS",
         3},
        {"2026-3-11",
         2,
         {"2026-03-09", "2026-03-10", "2026-03-11", "2026-03-12", "2026-03-13", "2026-03-14", "2026-03-15"},
         "MTWTFSS",
         -1},
        {"today", 2, {}, "", -1},
    };
    for (const Case& c : cases) {
        MonthContent content = month("2026-01-01", c.today, c.firstWeekday);
        content.selected = "2026-01-05";
        content.counts = {{"2026-03-12", 2}};
        const auto strip = MonthCells::thisWeek(content, kBerlin);
        std::vector<std::string> keys;
        std::string letters;
        int todayAt = -1;
        for (std::size_t i = 0; i < strip.size(); ++i) {
            keys.push_back(strip[i].key);
            letters += strip[i].letter;
            if (strip[i].isToday) todayAt = int(i);
            EXPECT_EQ(strip[i].hasEvents, strip[i].key == "2026-03-12");
        }
        EXPECT_EQ(keys, c.keys) << c.today;
        EXPECT_EQ(letters, c.letters) << c.today;
        EXPECT_EQ(todayAt, c.todayAt) << c.today;
    }
}

}  // namespace month_cells_test
}  // namespace nimbril
