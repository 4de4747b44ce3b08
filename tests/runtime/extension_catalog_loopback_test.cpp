// The extension directory over the Qt network backends against a server on 127.0.0.1: the
// loopback server stands in for the code host, its catalog files and its release downloads.
#include "app/runtime/extension_catalog.h"

#include <gtest/gtest.h>

#include "app/base/sha256.h"
#include "app/platform/archives/libarchive_zip_unpacker.h"
#include "app/platform/network/qt_file_downloader.h"
#include "app/platform/network/curl_http_client.h"
#include "app/runtime/extension_installer.h"
#include "tests/platform/loopback_http_server.h"
#include "tests/runtime/catalog_test_support.h"
#include "tests/runtime/zip_archives.h"
#include "tests/support/qt_event_loop.h"
#include "tests/support/result_assertions.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace extension_catalog_loopback_test {

namespace fs = std::filesystem;
using Kind = ExtensionCatalog::LoadState::Kind;
using Reply = LoopbackHttpServer::Reply;

class CatalogOverLoopback : public TempFolderTest {
protected:
    static void SetUpTestSuite() { ensureCoreApplication(); }

    std::string webAddress() const { return server.url("/"); }
    fs::path temporary() const { return folder / "tmp"; }

    std::unique_ptr<ExtensionCatalog> make(std::vector<std::string> sources) {
        return std::make_unique<ExtensionCatalog>(
            ExtensionCatalog::Settings{std::move(sources), webAddress(), std::nullopt, folder / "directory.json",
                                       temporary()},
            web, files, clock);
    }

    void load(ExtensionCatalog& catalog) {
        bool done = false;
        catalog.load([&] { done = true; });
        ASSERT_TRUE(runEvents(30, [&] { return done; }));
    }

    Result<fs::path, CatalogError> download(ExtensionCatalog& catalog, const DirectoryListing& listing) {
        std::optional<Result<fs::path, CatalogError>> got;
        catalog.download(listing, [&](Result<fs::path, CatalogError> result) { got = std::move(result); });
        EXPECT_TRUE(runEvents(60, [&] { return got.has_value(); }));
        return got.value_or(CatalogError{CatalogError::Kind::transport, "no answer"});
    }

    // Everything the downloads left in the temporary folder, by name.
    std::vector<std::string> leftOver() const {
        std::vector<std::string> names;
        if (fs::exists(temporary()))
            for (const auto& entry : fs::directory_iterator(temporary())) names.push_back(entry.path().filename());
        return names;
    }

    // A listing of `id` whose package is served, as a release download, with these bytes.
    DirectoryListing served(const std::string& id, const std::string& package, std::string digest = {}) {
        if (digest.empty()) digest = sha256Hex(package);
        DirectoryListing listing =
            decodeDirectoryCatalog(catalogJson({listingJson(id, id, digest, webAddress())}))->front();
        server.route("/ada/" + id + "/releases/download/v1/" + id + ".nimbril", Reply{200, {}, package});
        return listing;
    }

    LoopbackHttpServer server;
    CurlHttpClient web;
    QtFileDownloader files;
    ManualClock clock{1'700'000'000};
};

TEST_F(CatalogOverLoopback, TwoSourcesWhereTheFirstFailsInEachWay) {
    const std::string second =
        catalogJson({listingJson("dev.ada.second", "Second", std::string(64, 'b'), webAddress())});
    server.route("/second.json", Reply{200, {}, second});
    struct Case {
        const char* name;
        Reply first;
    };
    const Case cases[] = {
        {"500", Reply{500, {}, "oops"}},
        {"404", Reply{404, {}, ""}},
        {"not JSON", Reply{200, {}, "<html>"}},
        {"without version", Reply{200, {}, R"({"extensions": []})"}},
        {"a listing without sha256", Reply{200, {}, R"({"version": 1, "extensions": [{"id": "a.b"}]})"}},
        {"larger than a catalog may be", Reply{200, {}, std::string(ExtensionCatalog::kMaxCatalogBytes + 1, ' ')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.route("/first.json", c.first);
        auto catalog = make({server.url("/first.json"), server.url("/second.json")});
        load(*catalog);
        EXPECT_EQ(catalog->state().kind, Kind::loaded);
        EXPECT_EQ(idsOf(catalog->entries()), (std::vector<std::string>{"dev.ada.second"}));

        // Without the listings the first catalog saved, nothing is left to show.
        fs::remove(folder / "directory.json");
        auto alone = make({server.url("/first.json")});
        load(*alone);
        EXPECT_EQ(alone->state(), ExtensionCatalog::LoadState::failed("The directory couldn’t be reached."));
    }
    EXPECT_EQ(server.received().back().header("Cache-Control"), "no-cache");
}

TEST_F(CatalogOverLoopback, AnEndlessCatalogFileIsAFailedSource) {
    server.route("/endless.json", Reply{.endless = true});
    auto catalog = make({server.url("/endless.json")});
    load(*catalog);
    EXPECT_EQ(catalog->state(), ExtensionCatalog::LoadState::failed("The directory couldn’t be reached."));
}

TEST_F(CatalogOverLoopback, ALocalListingDownloadsPassesItsChecksAndReviews) {
    const std::string package = writeZip({
        {"weather/package.json",
         nlohmann::json{{"version", "1.0.0"}, {"nimbril", {{"id", "dev.ada.weather"}, {"title", "Weather"}}}}.dump()},
        {"weather/dist/index.js", "export default {}\n"},
    });
    DirectoryListing listing = served("dev.ada.weather", package);
    server.route("/catalog.json", Reply{200, {}, catalogJson({toJson(listing)})});
    auto catalog = make({server.url("/catalog.json")});
    load(*catalog);
    ASSERT_EQ(catalog->entries().size(), 1u);

    auto downloaded = download(*catalog, catalog->entries().front());
    ASSERT_TRUE(succeeded(downloaded));
    EXPECT_EQ(downloaded->filename(), "dev.ada.weather-1.0.0.nimbril");
    EXPECT_EQ(leftOver(), (std::vector<std::string>{downloaded->parent_path().filename()}));

    const LibarchiveZipUnpacker archives;
    auto reviewed = ExtensionInstaller::review(*downloaded, {}, &archives, temporary());
    ASSERT_TRUE(succeeded(reviewed));
    EXPECT_EQ(reviewed->manifest.id, "dev.ada.weather");
    EXPECT_TRUE(fs::exists(reviewed->directory / "dist" / "index.js"));
    ExtensionInstaller::discard(*reviewed);
}

TEST_F(CatalogOverLoopback, DownloadsThatFailTheirChecksLeaveNothing) {
    auto catalog = make({});
    struct Case {
        const char* name;
        DirectoryListing listing;
        CatalogError::Kind kind;
    };
    DirectoryListing missing = served("dev.ada.missing", "x");
    server.route("/ada/dev.ada.missing/releases/download/v1/dev.ada.missing.nimbril", Reply{404, {}, "no"});
    DirectoryListing endless = served("dev.ada.endless", "x");
    server.route("/ada/dev.ada.endless/releases/download/v1/dev.ada.endless.nimbril", Reply{.endless = true});
    DirectoryListing announced = served("dev.ada.big", std::string(20'971'521, 'z'));
    DirectoryListing toHttp = served("dev.ada.redirected", "x");
    server.route("/ada/dev.ada.redirected/releases/download/v1/dev.ada.redirected.nimbril",
                 Reply{302, {{"Location", server.url("/elsewhere")}}, ""});
    server.route("/elsewhere", Reply{200, {}, "x"});
    const Case cases[] = {
        {"404", missing, CatalogError::Kind::unavailable},
        {"an endless body", endless, CatalogError::Kind::tooLarge},
        {"a body announced too large", announced, CatalogError::Kind::tooLarge},
        {"another file", served("dev.ada.other", "served", sha256Hex("reviewed")),
         CatalogError::Kind::notTheReviewedFile},
        {"a redirect to plain http", toHttp, CatalogError::Kind::transport},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto got = download(*catalog, c.listing);
        ASSERT_FALSE(got.ok());
        EXPECT_EQ(got.error().kind, c.kind) << got.error().description();
        EXPECT_TRUE(leftOver().empty());
    }
}

}  // namespace extension_catalog_loopback_test
}  // namespace nimbril::testing
