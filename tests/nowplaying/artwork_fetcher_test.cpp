#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "app/platform/files/atomic_file.h"
#include "nowplaying/artwork_fetcher.h"
#include "tests/platform/loopback_http_server.h"
#include "tests/support/qt_event_loop.h"
#include "tests/support/temp_folder.h"

namespace nimbril::nowplaying {
namespace artwork_fetcher_test {

using nimbril::testing::LoopbackHttpServer;
using nimbril::testing::runEvents;
using nimbril::testing::TempFolder;

class ArtworkFetcherTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { nimbril::testing::ensureCoreApplication(); }

    // Fetches the path and waits for the answer.
    std::optional<std::filesystem::path> fetch(const std::string& path, ArtworkFetcher& fetcher) {
        std::optional<std::optional<std::filesystem::path>> answer;
        fetcher.fetch(server.url(path), file, [&](const std::optional<std::filesystem::path>& done) { answer = done; });
        EXPECT_TRUE(runEvents(5, [&] { return answer.has_value(); }));
        return answer.value_or(std::nullopt);
    }

    TempFolder folder;
    std::filesystem::path file = folder / "track-1.img";
    LoopbackHttpServer server;
};

TEST_F(ArtworkFetcherTest, AWholeCoverIsWritten) {
    server.route("/cover.jpg", {200, {}, "jpeg bytes"});
    ArtworkFetcher fetcher;
    EXPECT_EQ(fetch("/cover.jpg", fetcher), file);
    std::string contents;
    ASSERT_TRUE(readWholeFile(file, contents));
    EXPECT_EQ(contents, "jpeg bytes");
}

TEST_F(ArtworkFetcherTest, OnlyTheFortyNewestCoversStay) {
    // Forty-five older covers, each a minute older than the one before.
    const auto now = std::filesystem::file_time_type::clock::now();
    for (int i = 0; i < 45; ++i) {
        const auto old = folder.write("old-" + std::to_string(i) + ".img", "old");
        std::filesystem::last_write_time(old, now - std::chrono::minutes(i + 1));
    }
    server.route("/cover.jpg", {200, {}, "jpeg bytes"});
    ArtworkFetcher fetcher;
    EXPECT_EQ(fetch("/cover.jpg", fetcher), file);
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++count;
    EXPECT_EQ(count, 40u);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(std::filesystem::exists(folder / "old-0.img"));
    EXPECT_TRUE(std::filesystem::exists(folder / "old-38.img"));
    EXPECT_FALSE(std::filesystem::exists(folder / "old-39.img"));
}

TEST_F(ArtworkFetcherTest, WhatIsNotAWholeCoverLeavesNoFile) {
    struct Case {
        const char* name;
        LoopbackHttpServer::Reply reply;
    };
    const Case cases[] = {
        {"not found", {404, {}, "missing"}},
        {"empty", {200, {}, ""}},
        {"over the size cap", {200, {}, std::string(2048, 'x')}},
        {"without end", {200, {}, "more", false, false, true}},
        {"never answered in time", {200, {}, "late", true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.route("/cover.jpg", c.reply);
        ArtworkFetcher fetcher({1024, 1});
        EXPECT_FALSE(fetch("/cover.jpg", fetcher));
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

}  // namespace artwork_fetcher_test
}  // namespace nimbril::nowplaying
