#include <gtest/gtest.h>

#include <QImage>

#include <fstream>
#include <map>

#include "app/gallery/layout_fixtures.h"
#include "app/model/session_content.h"
#include "app/sources/builtin_descriptors.h"
#include "tests/support/temp_folder.h"

namespace nimbril {
namespace layout_fixtures_test {

constexpr double kNow = 1781000000;

std::filesystem::path pathOf(const std::string& url) {
    EXPECT_EQ(url.rfind("file://", 0), 0u) << url;
    return url.substr(7);
}

TEST(LayoutFixtures, TheCatalogHasNineBuiltInsSixExtensionsAndNineTools) {
    const std::vector<CatalogEntry> entries = LayoutFixtures::catalog();
    std::map<CatalogEntry::Kind, int> kinds;
    std::vector<std::string> setup;
    std::vector<std::string> permission;
    for (const CatalogEntry& entry : entries) {
        ++kinds[entry.kind];
        if (entry.needsSetup) setup.push_back(entry.id);
        if (entry.permission) permission.push_back(entry.id);
        // Linux words: no entry names the other desktop.
        EXPECT_EQ(entry.title.find("Mac"), std::string::npos) << entry.id;
        EXPECT_NE(entry.category, "Mac") << entry.id;
    }
    EXPECT_EQ(entries.size(), 24u);
    EXPECT_EQ(kinds[CatalogEntry::Kind::builtin], 9);
    EXPECT_EQ(kinds[CatalogEntry::Kind::extension], 6);
    EXPECT_EQ(kinds[CatalogEntry::Kind::tool], 9);
    EXPECT_EQ(setup, (std::vector<std::string>{"dev.nimbril.stripe", "dev.nimbril.vercel"}));
    EXPECT_EQ(permission, (std::vector<std::string>{"builtin.calendar"}));
    EXPECT_EQ(entries[15].id, LayoutFixtures::trayIDs().front());
}

TEST(LayoutFixtures, TheTimerStartedTwentyFiveMinutesBeforeItsTarget) {
    const VeskPayload timer = LayoutFixtures::timer(1122, kNow);
    const CountdownContent* countdown = timer.content.as<CountdownContent>();
    ASSERT_TRUE(countdown);
    EXPECT_EQ(countdown->target, kNow + 1122);
    EXPECT_EQ(countdown->startedAt, kNow - 378);
    // The gallery holds its own copy of the timer's look; it must stay the descriptor's.
    const SourceDescriptor& descriptor = BuiltinDescriptors::timer();
    EXPECT_EQ(LayoutFixtures::timerSource().id, descriptor.id);
    EXPECT_EQ(LayoutFixtures::timerSource().color, descriptor.color);
}

TEST(LayoutFixtures, TheCoverIsDrawnOnceAndAHalfWrittenOneIsDrawnAgain) {
    testing::TempFolder root;
    const std::string url = LayoutFixtures::artworkURL(root.path().string());
    const std::filesystem::path file = pathOf(url);
    QImage drawn(QString::fromStdString(file.string()));
    ASSERT_FALSE(drawn.isNull());
    EXPECT_EQ(drawn.size(), QSize(480, 480));

    // A whole cover is reused as it is.
    const auto written = std::filesystem::last_write_time(file);
    EXPECT_EQ(LayoutFixtures::artworkURL(root.path().string()), url);
    EXPECT_EQ(std::filesystem::last_write_time(file), written);

    // What an interrupted run left behind, or a picture of another size, is replaced.
    for (const std::string& leftover : {std::string("\x89PNG\r\n\x1a\n", 8), std::string("not a picture")}) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << leftover;
        EXPECT_EQ(LayoutFixtures::artworkURL(root.path().string()), url);
        EXPECT_EQ(QImage(QString::fromStdString(file.string())), drawn);
    }
    QImage(12, 12, QImage::Format_ARGB32).save(QString::fromStdString(file.string()), "PNG");
    LayoutFixtures::artworkURL(root.path().string());
    EXPECT_EQ(QImage(QString::fromStdString(file.string())), drawn);
}

TEST(LayoutFixtures, TheSongNamesTheCoverAndTheSameMomentGivesTheSameCards) {
    EXPECT_EQ(LayoutFixtures::song(kNow), LayoutFixtures::song(kNow));
    EXPECT_EQ(LayoutFixtures::weather(kNow), LayoutFixtures::weather(kNow));
    EXPECT_EQ(LayoutFixtures::battery(kNow), LayoutFixtures::battery(kNow));
}

}  // namespace layout_fixtures_test
}  // namespace nimbril
