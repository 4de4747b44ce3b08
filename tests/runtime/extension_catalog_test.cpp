#include "app/runtime/extension_catalog.h"

#include <gtest/gtest.h>

#include "app/platform/network/fake_file_downloader.h"
#include "app/platform/network/fake_http_client.h"
#include "tests/runtime/catalog_test_support.h"
#include "tests/support/result_assertions.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace extension_catalog_test {

namespace fs = std::filesystem;
using Kind = ExtensionCatalog::LoadState::Kind;

constexpr double kStart = 1'700'000'000;  // 2023-11-14T22:13:20Z
const std::string kFirst = "https://raw.example/first.json";
const std::string kSecond = "https://raw.example/second.json";

HttpAnswer ok(std::string body) { return HttpAnswer{200, std::move(body), HttpError::none, {}}; }

// A downloader whose transfers start (their files made, part of the body in) and wait for the
// test to finish them, as a slow network does.
class HeldFileDownloader final : public FileDownloader {
public:
    void download(FileDownload download, Done done) override {
        writeText(download.file, "PK half a pack");
        held.push_back({std::move(download), std::move(done)});
    }
    struct Held {
        FileDownload download;
        Done done;
    };
    std::vector<Held> held;
};

class ExtensionCatalogTest : public TempFolderTest {
protected:
    ExtensionCatalogTest() : clock(kStart) {}

    fs::path cacheFile() const { return folder / "support" / "directory.json"; }
    fs::path temporary() const { return folder / "tmp"; }

    ExtensionCatalog::Settings settings(std::vector<std::string> sources) const {
        return ExtensionCatalog::Settings{std::move(sources), kCodeHost, std::nullopt, cacheFile(), temporary()};
    }
    std::unique_ptr<ExtensionCatalog> make(ExtensionCatalog::Settings chosen) {
        auto catalog = std::make_unique<ExtensionCatalog>(std::move(chosen), web, files, clock);
        catalog->setOnChanged([this] { ++changes; });
        return catalog;
    }
    std::unique_ptr<ExtensionCatalog> make(std::vector<std::string> sources = {kFirst}) {
        return make(settings(std::move(sources)));
    }

    void writeCache(const std::string& checkedAt, const std::vector<nlohmann::json>& listings) const {
        writeText(cacheFile(), nlohmann::json{{"checkedAt", checkedAt}, {"extensions", listings}}.dump());
    }

    // What downloads left behind in the temporary folder, by name.
    std::vector<std::string> leftOver() const {
        std::vector<std::string> names;
        if (!fs::exists(temporary())) return names;
        for (const auto& entry : fs::directory_iterator(temporary())) names.push_back(entry.path().filename());
        return names;
    }

    ManualClock clock;
    FakeHttpClient web;
    FakeFileDownloader files;
    int changes = 0;
};

TEST_F(ExtensionCatalogTest, CreationShowsFixedListingsOrTheAcceptableCachedOnes) {
    const auto refused = listingJson("dev.eve.bad", "Bad", "short");
    {
        auto catalog = make();
        EXPECT_EQ(catalog->state().kind, Kind::idle);
        EXPECT_TRUE(catalog->entries().empty());
    }
    writeCache("2023-11-14T20:00:00Z", {listingJson("dev.ada.z", "Zed"), refused, listingJson("dev.ada.a", "Alpha")});
    {
        auto catalog = make();
        EXPECT_EQ(catalog->state().kind, Kind::loaded);
        EXPECT_EQ(idsOf(catalog->entries()), (std::vector<std::string>{"dev.ada.z", "dev.ada.a"}));
        EXPECT_EQ(catalog->checkedAt(), kStart - 8000);
        EXPECT_TRUE(web.requests().empty());
    }
    // Fixed listings are shown as they are: unfiltered, unsorted, and the cache is not read.
    ExtensionCatalog::Settings fixed = settings({kFirst});
    DirectoryListing bad;
    bad.id = "not.acceptable";
    fixed.entries = std::vector<DirectoryListing>{bad};
    auto shown = make(fixed);
    EXPECT_EQ(shown->state().kind, Kind::loaded);
    EXPECT_EQ(shown->entries(), *fixed.entries);
    EXPECT_FALSE(shown->checkedAt().has_value());

    struct Case {
        const char* name;
        std::string contents;
        Kind kind;
    };
    const Case cases[] = {
        {"nothing acceptable still loads",
         nlohmann::json{{"checkedAt", "2023-11-14T20:00:00Z"}, {"extensions", {refused}}}.dump(), Kind::loaded},
        {"not JSON", "{", Kind::idle},
        {"no checkedAt", nlohmann::json{{"extensions", nlohmann::json::array()}}.dump(), Kind::idle},
        {"a date that is not one", nlohmann::json{{"checkedAt", "yesterday"}, {"extensions", {}}}.dump(), Kind::idle},
        {"no extensions", nlohmann::json{{"checkedAt", "2023-11-14T20:00:00Z"}}.dump(), Kind::idle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeText(cacheFile(), c.contents);
        auto catalog = make();
        EXPECT_EQ(catalog->state().kind, c.kind);
        EXPECT_TRUE(catalog->entries().empty());
    }
}

TEST_F(ExtensionCatalogTest, NoSourcesLoadNothingSuccessfullyAndSaveIt) {
    auto catalog = make(std::vector<std::string>{});
    clock.advance(5);
    bool done = false;
    catalog->load([&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(catalog->state().kind, Kind::loaded);
    EXPECT_EQ(catalog->checkedAt(), kStart + 5);
    EXPECT_EQ(nlohmann::json::parse(readText(cacheFile())),
              (nlohmann::json{{"checkedAt", "2023-11-14T22:13:25Z"}, {"extensions", nlohmann::json::array()}}));
}

TEST_F(ExtensionCatalogTest, TheFirstSourceListingAnIdWinsAndTitlesSortStably) {
    web.answer(kFirst, ok(catalogJson({listingJson("dev.ada.b", "beta"), listingJson("dev.ada.twice", "Zeta"),
                                       listingJson("dev.ada.twice", "Zeta copy"), listingJson("dev.ada.one", "Beta"),
                                       listingJson("dev.eve.refused", "Refused", "00")})));
    web.answer(kSecond, ok(catalogJson({listingJson("dev.ada.b", "Taken"), listingJson("dev.ada.c", "alpha")})));
    auto catalog = make({kFirst, kSecond});
    catalog->load();
    EXPECT_EQ(catalog->state().kind, Kind::loaded);
    // "beta" and "Beta" differ only in case and keep the order they were collected in.
    EXPECT_EQ(idsOf(catalog->entries()),
              (std::vector<std::string>{"dev.ada.c", "dev.ada.b", "dev.ada.one", "dev.ada.twice", "dev.ada.twice"}));
    EXPECT_EQ(catalog->entries()[1].title, "beta");

    ASSERT_EQ(web.requests().size(), 2u);
    EXPECT_EQ(web.requests()[0].timeoutSeconds, 20);
    EXPECT_EQ(web.requests()[0].headers,
              (std::vector<std::pair<std::string, std::string>>{{"Cache-Control", "no-cache"}}));

    // The cache holds them in the same order and reads back the same.
    auto reread = make();
    EXPECT_EQ(reread->entries(), catalog->entries());
}

TEST_F(ExtensionCatalogTest, AFailedSourceCountsOnlyWhenNothingCame) {
    const std::string listingsOfSecond = catalogJson({listingJson("dev.ada.second", "Second")});
    const std::string withoutVersion = nlohmann::json{{"extensions", nlohmann::json::array()}}.dump();
    struct Case {
        const char* name;
        HttpAnswer first;
        HttpAnswer second;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {"the first fails with 500",
         HttpAnswer{500, "oops", HttpError::none, {}},
         ok(listingsOfSecond),
         {"dev.ada.second"}},
        {"the first is not reached",
         HttpAnswer::failure(HttpError::noConnection, "down"),
         ok(listingsOfSecond),
         {"dev.ada.second"}},
        {"the first lacks its version", ok(withoutVersion), ok(listingsOfSecond), {"dev.ada.second"}},
        {"a 201 is no catalog",
         HttpAnswer{201, catalogJson({}), HttpError::none, {}},
         ok(listingsOfSecond),
         {"dev.ada.second"}},
        {"everything refused but nothing failed",
         ok(catalogJson({listingJson("dev.eve.x", "X", "zz")})),
         ok(catalogJson({})),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        web.answer(kFirst, c.first);
        web.answer(kSecond, c.second);
        auto catalog = make({kFirst, kSecond});
        catalog->load();
        EXPECT_EQ(catalog->state().kind, Kind::loaded);
        EXPECT_EQ(idsOf(catalog->entries()), c.ids);
    }
}

TEST_F(ExtensionCatalogTest, AFailedLoadKeepsWhatWasShownOrSaysTheDirectoryIsUnreachable) {
    web.answer(kFirst, HttpAnswer{500, "", HttpError::none, {}});
    auto fresh = make();
    fresh->load();
    EXPECT_EQ(fresh->state(), ExtensionCatalog::LoadState::failed("The directory couldn’t be reached."));
    EXPECT_FALSE(fs::exists(cacheFile()));

    writeCache("2023-11-14T20:00:00Z", {listingJson("dev.ada.kept", "Kept")});
    const std::string cached = readText(cacheFile());
    auto shown = make();
    changes = 0;
    clock.advance(100);
    shown->load();
    EXPECT_EQ(shown->state().kind, Kind::loaded);
    EXPECT_EQ(idsOf(shown->entries()), (std::vector<std::string>{"dev.ada.kept"}));
    EXPECT_EQ(shown->checkedAt(), kStart - 8000);
    EXPECT_EQ(readText(cacheFile()), cached);
    EXPECT_EQ(changes, 2);  // loading, then loaded again; nothing else changed

    // Shown as loaded but empty: there is nothing to keep showing.
    writeCache("2023-11-14T20:00:00Z", {});
    auto empty = make();
    empty->load();
    EXPECT_EQ(empty->state(), ExtensionCatalog::LoadState::failed("The directory couldn’t be reached."));
}

TEST_F(ExtensionCatalogTest, RefreshesWhenStaleAtMostOnceAnHour) {
    writeCache("2023-11-14T22:03:19Z", {listingJson("dev.ada.a", "A")});  // 601 seconds old
    web.answer(kFirst, HttpAnswer{500, "", HttpError::none, {}});
    auto catalog = make();
    catalog->refreshIfStale(602, kStart);
    EXPECT_TRUE(web.requests().empty());  // not older than the maximum age
    catalog->refreshIfStale(600, kStart);
    EXPECT_EQ(web.requests().size(), 1u);
    // The failed attempt holds the next automatic one off for an hour; load() goes past that.
    clock.advance(60);
    catalog->refreshIfStale(600, kStart + 60);
    catalog->refreshIfStale(0, kStart + 3599);
    EXPECT_EQ(web.requests().size(), 1u);
    catalog->refreshIfStale(600, kStart + 3600);
    EXPECT_EQ(web.requests().size(), 2u);
    catalog->load();
    EXPECT_EQ(web.requests().size(), 3u);
}

TEST_F(ExtensionCatalogTest, OneLoadAtATime) {
    web.answer(kFirst, ok(catalogJson({listingJson("dev.ada.a", "A")})));
    web.holdAnswers();
    auto catalog = make();
    int done = 0;
    catalog->load([&] { ++done; });
    catalog->load([&] { ++done; });
    catalog->refreshIfStale(0, kStart + 99'999);
    EXPECT_EQ(catalog->state().kind, Kind::loading);
    EXPECT_EQ(web.requests().size(), 1u);
    EXPECT_EQ(done, 1);  // the second call returned at once
    web.release();
    EXPECT_EQ(done, 2);
    EXPECT_EQ(catalog->state().kind, Kind::loaded);
}

TEST_F(ExtensionCatalogTest, ALoadStillUnderWayWhenTheCatalogGoesAnswersNobody) {
    web.holdAnswers();
    bool done = false;
    make()->load([&] { done = true; });
    web.release();
    EXPECT_FALSE(done);
}

TEST_F(ExtensionCatalogTest, DownloadsAreCheckedAndKeptInAFreshFolder) {
    const std::string package = "PK package bytes";
    const std::string digest = sha256Hex(package);
    std::string upper = digest;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto catalog = make();
    DirectoryListing listing = decodeDirectoryCatalog(catalogJson({listingJson("dev.ada.w", "W", upper)}))->front();
    files.answer(listing.file, {200, package});

    std::optional<Result<fs::path, CatalogError>> got;
    catalog->download(listing, [&](Result<fs::path, CatalogError> result) { got = std::move(result); });
    ASSERT_TRUE(got.has_value());
    ASSERT_TRUE(succeeded(*got));
    const fs::path file = got->value();
    EXPECT_EQ(file.filename(), "dev.ada.w-1.0.0.nimbril");
    EXPECT_EQ(file.parent_path().parent_path(), temporary());
    EXPECT_TRUE(file.parent_path().filename().string().starts_with("nimbril-catalog-"));
    EXPECT_EQ(file.parent_path().filename().string().size(), std::string("nimbril-catalog-").size() + 36);
    EXPECT_EQ(readText(file), package);
    EXPECT_EQ(leftOver(), (std::vector<std::string>{file.parent_path().filename()}));
    ASSERT_EQ(files.downloads().size(), 1u);
    EXPECT_EQ(files.downloads()[0].timeoutSeconds, 60);
    EXPECT_EQ(files.downloads()[0].maxBytes, 20'971'520u);
    EXPECT_EQ(catalog->state().kind, Kind::idle);  // downloads leave the state alone
}

// Quitting mid-download: the catalog goes with its transfer under way. Its body goes too, and a
// transfer that still finishes afterwards keeps nothing and tells nobody.
TEST_F(ExtensionCatalogTest, ADownloadUnderWayWhenTheCatalogGoesLeavesNoFile) {
    struct Case {
        const char* name;
        bool finishesLate;
        int status;
    };
    const Case cases[] = {
        {"never finishes", false, 0},
        {"finishes afterwards", true, 200},
        {"fails afterwards", true, 404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeldFileDownloader slow;
        auto catalog = std::make_unique<ExtensionCatalog>(settings({kFirst}), web, slow, clock);
        const std::string package = "PK half a pack";
        DirectoryListing listing =
            decodeDirectoryCatalog(catalogJson({listingJson("dev.ada.w", "W", sha256Hex(package))}))->front();
        bool told = false;
        catalog->download(listing, [&](Result<fs::path, CatalogError>) { told = true; });
        ASSERT_EQ(slow.held.size(), 1u);
        EXPECT_TRUE(fs::exists(slow.held[0].download.file));
        catalog.reset();
        EXPECT_TRUE(leftOver().empty());
        if (c.finishesLate) {
            writeText(slow.held[0].download.file, package);
            slow.held[0].done(FileDownloadAnswer{c.status, HttpError::none, {}});
        }
        EXPECT_TRUE(leftOver().empty());
        EXPECT_FALSE(told);
    }
}

TEST_F(ExtensionCatalogTest, ADownloadThatFailsItsChecksKeepsNothing) {
    const std::string tooLarge(20'971'521, 'x');
    struct Case {
        const char* name;
        std::optional<FakeFileDownloader::Recorded> recorded;
        std::string digest;
        CatalogError::Kind kind;
    };
    const Case cases[] = {
        {"404", FakeFileDownloader::Recorded{404, "missing"}, sha256Hex("missing"), CatalogError::Kind::unavailable},
        {"too large, however right", FakeFileDownloader::Recorded{200, tooLarge}, sha256Hex(tooLarge),
         CatalogError::Kind::tooLarge},
        {"another file", FakeFileDownloader::Recorded{200, "other"}, sha256Hex("reviewed"),
         CatalogError::Kind::notTheReviewedFile},
        {"not reached", std::nullopt, sha256Hex(""), CatalogError::Kind::transport},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto catalog = make();
        const std::string id = std::string("dev.ada.") + (c.recorded ? std::to_string(c.recorded->status) : "none");
        DirectoryListing listing = decodeDirectoryCatalog(catalogJson({listingJson(id, "W", c.digest)}))->front();
        if (c.recorded) files.answer(listing.file, *c.recorded);
        std::optional<Result<fs::path, CatalogError>> got;
        catalog->download(listing, [&](Result<fs::path, CatalogError> result) { got = std::move(result); });
        ASSERT_TRUE(got.has_value());
        ASSERT_FALSE(got->ok());
        EXPECT_EQ(got->error().kind, c.kind);
        EXPECT_TRUE(leftOver().empty());
    }
    EXPECT_EQ(CatalogError::unavailable().description(), "The file couldn’t be downloaded. Try again in a moment.");
    EXPECT_EQ(CatalogError::tooLarge().description(), "The file is larger than an extension can be.");
    EXPECT_EQ(CatalogError::notTheReviewedFile().description(),
              "The file isn’t the one the directory reviewed, so it wasn’t installed.");
}

TEST_F(ExtensionCatalogTest, TheDownloadedNameStaysOneNameInItsFolder) {
    struct Case {
        const char* id;
        const char* version;
        const char* name;
    };
    const Case cases[] = {
        {"dev.ada.w", "1.0", "dev.ada.w-1.0.nimbril"},
        {"../x", "/../y", "_._x-_.._y.nimbril"},
        {"a\\b", "1", "a_b-1.nimbril"},
        {".hidden", "1", "_hidden-1.nimbril"},
    };
    for (const Case& c : cases) EXPECT_EQ(downloadedPackageName(c.id, c.version), c.name) << c.id;
    EXPECT_EQ(downloadedPackageName(std::string("a\0b", 3), "1"), "a_b-1.nimbril");

    auto catalog = make();
    DirectoryListing listing =
        decodeDirectoryCatalog(catalogJson({listingJson("dev.ada.w", "W", sha256Hex("z"))}))->front();
    listing.version = "/../../escape";
    files.answer(listing.file, {200, "z"});
    std::optional<Result<fs::path, CatalogError>> got;
    catalog->download(listing, [&](Result<fs::path, CatalogError> result) { got = std::move(result); });
    ASSERT_TRUE(got.has_value());
    ASSERT_TRUE(succeeded(*got));
    EXPECT_EQ(got->value().parent_path().parent_path(), temporary());
    EXPECT_EQ(got->value().filename(), "dev.ada.w-_.._.._escape.nimbril");
}

}  // namespace extension_catalog_test
}  // namespace nimbril::testing
