#include "app/runtime/directory_listing_json.h"

#include <gtest/gtest.h>

#include "app/runtime/catalog_version.h"
#include "tests/support/result_assertions.h"

namespace nimbril::testing {
namespace directory_listing_test {

constexpr std::string_view kWeb = "https://code.example/";
const std::string kDigest(64, 'a');

DirectoryListing listing(std::string id, std::string repo, std::string file, std::string sha256 = kDigest) {
    DirectoryListing made;
    made.id = std::move(id);
    made.title = "Weather";
    made.author = "Ada";
    made.repo = std::move(repo);
    made.version = "1.0.0";
    made.file = std::move(file);
    made.sha256 = std::move(sha256);
    return made;
}

TEST(DirectoryListing, OwnerIsTheFirstNonEmptyPieceOfTheRepo) {
    const std::pair<std::string, std::string> cases[] = {
        {"ada/weather", "ada"}, {"/ada/weather", "ada"}, {"ada", "ada"}, {"", ""}, {"///", "///"}, {"//x//", "x"},
    };
    for (const auto& [repo, owner] : cases) EXPECT_EQ(listing("a.b", repo, "").owner(), owner) << repo;
}

TEST(DirectoryListing, BylineAddsADescriptionEvenAnEmptyOne) {
    DirectoryListing made = listing("a.b", "ada/x", "");
    EXPECT_EQ(made.byline(), "by Ada");
    made.description = "";
    EXPECT_EQ(made.byline(), "by Ada · ");
    made.description = "Rain, hourly";
    EXPECT_EQ(made.byline(), "by Ada · Rain, hourly");
}

TEST(DirectoryListing, AcceptedOnlyAsAReleaseOfItsOwnRepoWithADigestAndTheRightOwner) {
    const std::string release = "https://code.example/ada/weather/releases/download/v1/weather.nimbril";
    struct Case {
        const char* name;
        DirectoryListing listing;
        bool acceptable;
    };
    const Case cases[] = {
        {"a release of its repo", listing("dev.ada.weather", "ada/weather", release), true},
        {"upper-case digest", listing("dev.ada.weather", "ada/weather", release, std::string(64, 'F')), true},
        {"another repo's release",
         listing("dev.ada.weather", "ada/weather", "https://code.example/eve/weather/releases/download/v1/w.nimbril"),
         false},
        {"outside the release downloads",
         listing("dev.ada.weather", "ada/weather", "https://code.example/ada/weather/raw/main/w.nimbril"), false},
        {"another host",
         listing("dev.ada.weather", "ada/weather", "https://evil.example/ada/weather/releases/download/v1/w.nimbril"),
         false},
        {"plain http", listing("dev.ada.weather", "ada/weather", "http://code.example/ada/weather/releases/download/x"),
         false},
        {"63 digits", listing("dev.ada.weather", "ada/weather", release, std::string(63, 'a')), false},
        {"65 digits", listing("dev.ada.weather", "ada/weather", release, std::string(65, 'a')), false},
        {"not hexadecimal", listing("dev.ada.weather", "ada/weather", release, std::string(63, 'a') + "g"), false},
        {"own id from its own account",
         listing("dev.nimbril.clock", "nimbril/clock",
                 "https://code.example/nimbril/clock/releases/download/v1/clock.nimbril"),
         true},
        {"own id from another account",
         listing("dev.nimbril.clock", "ada/clock", "https://code.example/ada/clock/releases/download/v1/c.nimbril"),
         false},
        {"own prefix in capitals is someone else's space",
         listing("Dev.Nimbril.clock", "ada/clock", "https://code.example/ada/clock/releases/download/v1/c.nimbril"),
         true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.listing.isAcceptable(kWeb), c.acceptable) << c.name;
}

TEST(DirectoryCatalog, ReadsListingsStrictlyAndOneBadListingFailsTheFile) {
    const std::string good = R"({"version": 1, "extensions": [
        {"id": "dev.ada.weather", "title": "Weather", "author": "Ada", "repo": "ada/weather", "version": "1.2.0",
         "file": "https://code.example/ada/weather/releases/download/v1/w.nimbril", "sha256": "ab",
         "description": "Rain", "categories": ["Weather"], "icon": "cloud", "size": 1200,
         "permissions": {"network": ["api.example.com"]}, "tools": ["Radar"], "updated": "yesterday",
         "unknown": {"ignored": true}},
        {"id": "dev.ada.min", "title": "Min", "author": "Ada", "repo": "ada/min", "version": "0.1",
         "file": "https://code.example/ada/min/releases/download/v1/m.nimbril", "sha256": "cd",
         "description": null}]})";
    auto read = decodeDirectoryCatalog(good);
    ASSERT_TRUE(succeeded(read));
    ASSERT_EQ(read->size(), 2u);
    const DirectoryListing& full = read->front();
    EXPECT_EQ(full.size, 1200);
    EXPECT_EQ(full.permissions->network, (std::vector<std::string>{"api.example.com"}));
    EXPECT_EQ(full.tools, (std::vector<std::string>{"Radar"}));
    EXPECT_EQ(full.updated, "yesterday");
    EXPECT_FALSE(read->back().description.has_value());

    // What is written back reads as the same listing, absent fields left out.
    EXPECT_EQ(toJson(read->back()).dump().find("description"), std::string::npos);
    auto again = decodeWith(nlohmann::json::parse(toJson(full).dump()), VeskDecoderSettings{}, readDirectoryListing);
    ASSERT_TRUE(succeeded(again));
    EXPECT_EQ(*again, full);

    const std::string listingStart =
        R"({"id": "a.b", "title": "T", "author": "A", "repo": "a/b", "file": "https://x/", "sha256": "0")";
    const char* bad[] = {
        "not json",
        "[]",
        R"({"extensions": []})",
        R"({"version": "1", "extensions": []})",
        R"({"version": 1.5, "extensions": []})",
        R"({"version": 1})",
        R"({"version": 1, "extensions": {}})",
    };
    for (const char* text : bad) EXPECT_FALSE(decodeDirectoryCatalog(text).ok()) << text;
    const std::string badListings[] = {
        listingStart + "}",                                  // no version
        listingStart + R"(, "version": 1})",                 // a number where a string goes
        listingStart + R"(, "version": "1", "size": "2"})",  // a string where an integer goes
        listingStart + R"(, "version": "1", "categories": [1]})",
        listingStart + R"(, "version": "1", "permissions": {"files": "~"}})",
        R"({"id": "a.b", "title": "T", "author": "A", "repo": "a/b", "version": "1", "file": "not a url", "sha256": "0"})",
    };
    for (const std::string& one : badListings) {
        const std::string file = R"({"version": 1, "extensions": [)" + one + "]}";
        EXPECT_FALSE(decodeDirectoryCatalog(file).ok()) << one;
    }
    EXPECT_FALSE(decodeDirectoryCatalog(std::string(100'000, '[')).ok());
}

TEST(CatalogVersion, ComparesNumbersPieceByPiece) {
    struct Case {
        const char* version;
        std::optional<std::string> than;
        bool newer;
    };
    const Case cases[] = {
        {"1.2.10", "1.2.9", true},
        {"1.2.9", "1.2.10", false},
        {"1.2", "1.2.0", false},
        {"1.2.0", "1.2", false},
        {"1.3.0-beta", "1.3.0", false},
        {"1.3.1-beta", "1.3.0", true},
        {"1.0", std::nullopt, true},
        {"", std::nullopt, true},
        {"abc", "0.0", false},
        {"v2", "1", false},
        {"2", "v9", true},
        {"1..2", "1.1", true},
        {"-1.0", "0.9", true},                 // the empty piece before "-" is dropped
        {"99999999999999999999", "1", false},  // too large to read: 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(CatalogVersion::isNewer(c.version, c.than), c.newer) << c.version << " than " << c.than.value_or("-");
}

}  // namespace directory_listing_test
}  // namespace nimbril::testing
