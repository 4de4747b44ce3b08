#include "app/base/file_url.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace file_url_test {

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

TEST(FileURLsOf, KeepsFileAddressesOncePerCleanedPathAsRead) {
    const std::vector<std::string> items{"file:///tmp/a.png",          "/tmp/b.png",     "https://example.com/c.png",
                                         "file:///tmp/./a.png",        "file:///tmp/d/", "file:///tmp/d",
                                         "file://localhost/tmp/a.png", "file:///bad%zz", "file:///tmp/e%20f",
                                         "file:///tmp/x/../e%20f"};
    EXPECT_EQ(fileURLsOf(items),
              (std::vector<std::string>{"file:///tmp/a.png", "file:///tmp/d/", "file:///tmp/e%20f"}));
    EXPECT_TRUE(fileURLsOf({}).empty());
}

}  // namespace file_url_test
}  // namespace nimbril
