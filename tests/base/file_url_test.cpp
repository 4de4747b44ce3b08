#include "app/base/file_url.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace {

TEST(FileURL, LocalPathsOfFileAddresses) {
    struct Case {
        const char* address;
        std::optional<std::filesystem::path> path;
    };
    const Case cases[] = {
        {"file:///home/me/notes.txt", "/home/me/notes.txt"},
        {"file://localhost/home/me/a%20b.txt", "/home/me/a b.txt"},
        {"file:///tmp/caf%C3%A9", "/tmp/caf\u00e9"},
        {"/already/a/path", "/already/a/path"},
        {"file://server/share/x", std::nullopt},
        {"file://relative", std::nullopt},
        {"https://example.com/x", std::nullopt},
        {"notes.txt", std::nullopt},
        {"file:///bad%2", std::nullopt},
        {"file:///bad%zz", std::nullopt},
        {"file:///nul%00byte", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(localPathOf(c.address), c.path) << c.address;
}

}  // namespace
}  // namespace nimbril
