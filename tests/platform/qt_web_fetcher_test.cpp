#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/platform/network/qt_web_fetcher.h"

namespace nimbril {
namespace qt_web_fetcher_test {

TEST(QtWebFetcherTest, OnlyHttpsAddressesAreFetched) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    QtWebFetcher client;
    for (const char* url : {"http://geo.example/v1/search?name=x", "file:///etc/passwd", "https://", "not a url"}) {
        bool answered = false;
        client.get(url, [&](std::optional<std::string> body) {
            answered = true;
            EXPECT_EQ(body, std::nullopt) << url;
        });
        EXPECT_TRUE(answered) << url << " is refused at once";
    }
}

}  // namespace qt_web_fetcher_test
}  // namespace nimbril
