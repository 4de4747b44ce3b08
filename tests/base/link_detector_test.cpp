#include "app/base/link_detector.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace link_detector_test {

std::vector<std::string> urls(std::string_view text) {
    std::vector<std::string> found;
    for (const DetectedLink& link : detectLinks(text)) found.push_back(link.url);
    return found;
}

TEST(LinkDetectorTest, FindsEachLinkOfAText) {
    struct Case {
        const char* text;
        std::vector<std::string> urls;
    };
    const Case cases[] = {
        {"", {}},
        {"no links here, just words. And e.g. 1.5/2 or and/or", {}},
        {"https://zoom.us/j/123", {"https://zoom.us/j/123"}},
        {"Join: zoommtg://zoom.us/join?confno=123&pwd=x now", {"zoommtg://zoom.us/join?confno=123&pwd=x"}},
        {"meet.google.com/abc-defg-hij", {"http://meet.google.com/abc-defg-hij"}},
        {"host.com:8080/x", {"http://host.com:8080/x"}},
        {"bare host without path example.com here", {}},
        {"(see https://a.com/x).", {"https://a.com/x"}},
        {"https://en.wikipedia.org/wiki/Foo_(bar), next", {"https://en.wikipedia.org/wiki/Foo_(bar)"}},
        {"[link](https://a.com/x)", {"https://a.com/x"}},
        {"\"https://a.com/q?x=1\"", {"https://a.com/q?x=1"}},
        {"<https://a.com/x>", {"https://a.com/x"}},
        {"Is it https://a.com/x?", {"https://a.com/x"}},
        {"\xE2\x80\x9Chttps://a.com/x\xE2\x80\x9D", {"https://a.com/x"}},  // curly quotes
        {"https://a.com/x\xE3\x80\x82next", {"https://a.com/x"}},          // ideographic full stop
        {"https://a.com/x\xC2\xA0next", {"https://a.com/x"}},              // no-break space
        {"https://a.com/stra\xC3\x9F"
         "e y",
         {"https://a.com/stra\xC3\x9F"
          "e"}},  // letters of other scripts
        {"mail me at bob@example.com/path", {}},
        {"xhttps://a.com/x", {"xhttps://a.com/x"}},
        {"path/to/example.com/x", {}},
        {"http://", {}},
        {"http://.", {}},
        {"a-b.c.example.org/x y", {"http://a-b.c.example.org/x"}},
        {"-bad-.com/x", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(urls(c.text), c.urls) << c.text;
}

TEST(LinkDetectorTest, MixedSchemesInOrderOfAppearance) {
    const std::string text =
        "Agenda\n"
        "1. Slides: https://docs.example.com/d/1?usp=sharing\n"
        "Dial in by app zoommtg://zoom.us/join?action=join&confno=8 or on the web\n"
        "zoom.us/j/8?pwd=abc, or by phone.\n"
        "Backup: <https://teams.microsoft.com/l/meetup-join/19%3a/0?context=%7b%7d>\n"
        "ftp://files.example.com/notes.txt\tend";
    const auto links = detectLinks(text);
    EXPECT_EQ(urls(text), (std::vector<std::string>{
                              "https://docs.example.com/d/1?usp=sharing",
                              "zoommtg://zoom.us/join?action=join&confno=8",
                              "http://zoom.us/j/8?pwd=abc",
                              "https://teams.microsoft.com/l/meetup-join/19%3a/0?context=%7b%7d",
                              "ftp://files.example.com/notes.txt",
                          }));
    ASSERT_EQ(links.size(), 5u);
    for (const DetectedLink& link : links) {
        const std::string written = text.substr(link.offset, link.length);
        EXPECT_TRUE(link.url == written || link.url == "http://" + written) << written;
    }
}

}  // namespace link_detector_test
}  // namespace nimbril
