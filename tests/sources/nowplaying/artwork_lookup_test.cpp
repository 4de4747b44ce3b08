#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/base/file_url.h"
#include "app/platform/files/atomic_file.h"
#include "app/platform/files/file_status.h"
#include "app/platform/network/fake_http_client.h"
#include "app/sources/builtins/nowplaying/artwork_lookup.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace artwork_lookup_test {

constexpr const char* kHost = "catalogue.test";
constexpr const char* kCover100 = "https://covers.test/a/100x100bb.jpg";
constexpr const char* kCover600 = "https://covers.test/a/600x600bb.jpg";

std::string searchAnswer(const std::string& cover) {
    return R"({"resultCount":1,"results":[{"artworkUrl100":")" + cover + R"("}]})";
}

TEST(ArtworkLookup, SearchAddresses) {
    struct Case {
        const char* name;
        std::optional<std::string> artist, album;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"by album", "The Band", "Best & Last",
         "https://catalogue.test/search?term=The%20Band%20Best%20%26%20Last"
         "&media=music&entity=album&limit=1"},
        {"an empty album searches the title", "The Band", "",
         "https://catalogue.test/search?term=The%20Band%20Song%3F&media=music&entity=song&limit=1"},
        {"no album searches the title", "The Band", std::nullopt,
         "https://catalogue.test/search?term=The%20Band%20Song%3F&media=music&entity=song&limit=1"},
        {"a blank artist still counts", " ", std::nullopt,
         "https://catalogue.test/search?term=%20%20Song%3F&media=music&entity=song&limit=1"},
        {"no artist", std::nullopt, "Album", std::nullopt},
        {"an empty artist", "", "Album", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ArtworkLookup::searchURL(kHost, c.artist, c.album, "Song?"), c.expected);
    }
}

TEST(ArtworkLookup, CoverAddressesFromAnswers) {
    struct Case {
        const char* name;
        std::string answer;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"the large size of the first result", searchAnswer(kCover100), kCover600},
        {"every occurrence is rewritten", searchAnswer("https://c.test/100x100bb/100x100bb.jpg"),
         "https://c.test/600x600bb/600x600bb.jpg"},
        {"http is refused", searchAnswer("http://covers.test/100x100bb.jpg"), std::nullopt},
        {"empty results", R"({"results":[]})", std::nullopt},
        {"the first result lacks a cover", R"({"results":[{"x":1},{"artworkUrl100":"https://c.test/a.jpg"}]})",
         std::nullopt},
        {"no results key", R"({"resultCount":0})", std::nullopt},
        {"not JSON", "<html>", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ArtworkLookup::artworkURL(c.answer), c.expected);
    }
}

TEST(ArtworkLookup, CacheFilesIgnoreLetterCase) {
    const std::filesystem::path folder = "/covers";
    const auto file = ArtworkLookup::cacheFile("The Band", "Album", "Song", folder);
    EXPECT_EQ(file, ArtworkLookup::cacheFile("THE BAND", "album", "other title", folder));
    EXPECT_NE(file, ArtworkLookup::cacheFile("The Band", std::nullopt, "Song", folder));
    const std::string name = file.filename().string();
    ASSERT_EQ(name.size(), std::string("lookup-").size() + 20 + std::string(".img").size());
    EXPECT_TRUE(name.starts_with("lookup-") && name.ends_with(".img"));
    EXPECT_EQ(name.find_first_not_of("0123456789abcdef", 7), 27u);
}

class ArtworkLookupFetch : public ::testing::Test {
protected:
    std::optional<std::optional<std::string>> lookUp(std::optional<std::string> artist,
                                                     std::optional<std::string> album, const std::string& title) {
        std::optional<std::optional<std::string>> result;
        ArtworkLookup::artwork(web, kHost, artist, album, title, folder / "Artwork",
                               [&](std::optional<std::string> file) { result = std::move(file); });
        return result;
    }
    std::string search(const std::string& artist, const std::string& album) {
        return *ArtworkLookup::searchURL(kHost, artist, album, "Song");
    }

    TempFolder folder;
    FakeHttpClient web;
};

TEST_F(ArtworkLookupFetch, DownloadsOnceThenFindsTheFile) {
    web.answer(search("Band", "Album"), {200, searchAnswer(kCover100)});
    web.answer(kCover600, {200, "image bytes"});
    const auto first = lookUp("Band", "Album", "Song");
    const auto file = ArtworkLookup::cacheFile("Band", "Album", "Song", folder / "Artwork");
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first, fileAddressOf(file));
    std::string contents;
    ASSERT_TRUE(readWholeFile(file, contents));
    EXPECT_EQ(contents, "image bytes");
    EXPECT_EQ(web.requests().size(), 2u);
    // What the person listens to is theirs alone.
    EXPECT_EQ(std::filesystem::status(folder / "Artwork").permissions(), std::filesystem::perms::owner_all);
    EXPECT_EQ(std::filesystem::status(file).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    EXPECT_EQ(lookUp("BAND", "album", "Song"), first);
    EXPECT_EQ(web.requests().size(), 2u);
}

TEST_F(ArtworkLookupFetch, FailuresGiveNothingAndLeaveNoFile) {
    struct Case {
        const char* name;
        std::optional<std::string> artist;
        std::optional<HttpAnswer> searchAnswer, coverAnswer;
        std::size_t requests;
    };
    const Case cases[] = {
        {"no artist", std::nullopt, std::nullopt, std::nullopt, 0},
        {"no connection", "Band", std::nullopt, std::nullopt, 1},
        {"no result", "Band", HttpAnswer{200, R"({"results":[]})"}, std::nullopt, 1},
        {"an http cover", "Band", HttpAnswer{200, searchAnswer("http://covers.test/100x100bb.jpg")}, std::nullopt, 1},
        {"a 404 cover", "Band", HttpAnswer{200, searchAnswer(kCover100)}, HttpAnswer{404, "not found"}, 2},
        {"an empty cover", "Band", HttpAnswer{200, searchAnswer(kCover100)}, HttpAnswer{200, ""}, 2},
        {"a cover that never came", "Band", HttpAnswer{200, searchAnswer(kCover100)}, std::nullopt, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHttpClient client;
        if (c.searchAnswer) client.answer(*ArtworkLookup::searchURL(kHost, "Band", "Album", "Song"), *c.searchAnswer);
        if (c.coverAnswer) client.answer(kCover600, *c.coverAnswer);
        std::optional<std::optional<std::string>> result;
        ArtworkLookup::artwork(client, kHost, c.artist, "Album", "Song", folder / "Artwork",
                               [&](std::optional<std::string> file) { result = std::move(file); });
        ASSERT_TRUE(result.has_value());
        EXPECT_FALSE(*result);
        EXPECT_EQ(client.requests().size(), c.requests);
        EXPECT_FALSE(std::filesystem::exists(ArtworkLookup::cacheFile(c.artist, "Album", "Song", folder / "Artwork")));
    }
}

TEST(ArtworkLookupPrune, KeepsTheNewestEntries) {
    TempFolder folder;
    for (int index = 0; index < 45; ++index) {
        const auto file = folder.write("f" + std::to_string(index) + ".img", "x");
        // File 44 is the newest, file 0 the oldest, whatever order the folder lists them in.
        ASSERT_TRUE(setModificationTime(file, timespec{1'700'000'000 + index, 0}));
    }
    ArtworkLookup::prune(folder.path(), 40);
    for (int index = 0; index < 45; ++index)
        EXPECT_EQ(std::filesystem::exists(folder / ("f" + std::to_string(index) + ".img")), index >= 5) << index;

    ArtworkLookup::prune(folder.path(), 40);
    EXPECT_EQ(folderEntryNames(folder.path())->size(), 40u);
}

}  // namespace artwork_lookup_test
}  // namespace nimbril::testing
