#include "app/sources/builtins/calendar/join_links.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace join_links_test {

using Service = JoinLink::Service;
using std::nullopt;

std::optional<JoinLink> link(Service service, std::string url) { return JoinLink{service, std::move(url)}; }

TEST(JoinLinksTest, ClassifiesLinksByServiceHostAndPath) {
    struct Case {
        const char* url;
        std::optional<JoinLink> join;
    };
    const Case cases[] = {
        // Zoom: its three domains and their subdomains, meeting paths only.
        {"https://zoom.us/j/123456789?pwd=abc", link(Service::zoom, "https://zoom.us/j/123456789?pwd=abc")},
        {"https://acme.zoom.us/my/room", link(Service::zoom, "https://acme.zoom.us/my/room")},
        {"https://zoomgov.com/w/1", link(Service::zoom, "https://zoomgov.com/w/1")},
        {"http://us02web.zoom.com/s/1", link(Service::zoom, "http://us02web.zoom.com/s/1")},
        {"https://zoom.us/wc/1/join", link(Service::zoom, "https://zoom.us/wc/1/join")},
        {"https://zoom.us/signin", nullopt},
        {"https://zoom.us/j", nullopt},
        {"https://notzoom.us/j/1", nullopt},
        // Zoom's app schemes, whatever follows.
        {"zoommtg://zoom.us/join?confno=1", link(Service::zoom, "zoommtg://zoom.us/join?confno=1")},
        {"zoomus://anything/at/all", link(Service::zoom, "zoomus://anything/at/all")},
        {"ZoomMTG:whatever", link(Service::zoom, "ZoomMTG:whatever")},
        // Meet: a meeting code, not the new-meeting page.
        {"https://meet.google.com/abc-defg-hij", link(Service::meet, "https://meet.google.com/abc-defg-hij")},
        {"https://meet.google.com/ab", link(Service::meet, "https://meet.google.com/ab")},
        {"https://meet.google.com", nullopt},
        {"https://meet.google.com/", nullopt},
        {"https://meet.google.com/new", nullopt},
        {"https://meet.google.com/NEW", nullopt},
        {"https://x.meet.google.com/abc", nullopt},
        // Teams: both hosts, the three kinds of meeting path.
        {"https://teams.microsoft.com/l/meetup-join/19%3ameeting/0",
         link(Service::teams, "https://teams.microsoft.com/l/meetup-join/19%3ameeting/0")},
        {"https://teams.live.com/meet/9876", link(Service::teams, "https://teams.live.com/meet/9876")},
        {"https://teams.microsoft.com/l/meetingroom",
         link(Service::teams, "https://teams.microsoft.com/l/meetingroom")},
        {"https://teams.microsoft.com/l/chat/0", nullopt},
        {"https://eu.teams.microsoft.com/meet/1", nullopt},
        // Webex, Around, FaceTime.
        {"https://acme.webex.com/meet/jane", link(Service::webex, "https://acme.webex.com/meet/jane")},
        {"https://acme.webex.com/acme/j.php?MTID=m1",
         link(Service::webex, "https://acme.webex.com/acme/j.php?MTID=m1")},
        {"https://webex.com/wbxmjs/joinservice/1", link(Service::webex, "https://webex.com/wbxmjs/joinservice/1")},
        {"https://acme.webex.com/webappng/sites/acme/dashboard", nullopt},
        {"https://around.co/r/team", link(Service::around, "https://around.co/r/team")},
        {"https://around.co/", nullopt},
        {"https://facetime.apple.com/join#v=1&p=abc",
         link(Service::facetime, "https://facetime.apple.com/join#v=1&p=abc")},
        {"https://facetime.apple.com/other", nullopt},
        // Host and path compare in lower case; the URL is kept as written.
        {"HTTPS://ZOOM.US/J/1", link(Service::zoom, "HTTPS://ZOOM.US/J/1")},
        {"https://Meet.Google.com/ABC-DEFG-HIJ", link(Service::meet, "https://Meet.Google.com/ABC-DEFG-HIJ")},
        // Other schemes, hosts and no host at all.
        {"ftp://zoom.us/j/1", nullopt},
        {"https://example.com/j/1", nullopt},
        {"https:///j/1", nullopt},
        {"meet.google.com/abc", nullopt},
        {"not a url", nullopt},
        {"", nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(JoinLinks::classify(c.url), c.join) << c.url;
}

TEST(JoinLinksTest, IsWebOnlyForHttpAndHttpsAsWritten) {
    struct Case {
        const char* url;
        bool web;
    };
    const Case cases[] = {
        {"https://zoom.us/j/1", true},  {"http://zoom.us/j/1", true},      {"HTTPS://ZOOM.US/J/1", false},
        {"Https://zoom.us/j/1", false}, {"zoommtg://zoom.us/join", false}, {"zoomus://x", false},
    };
    for (const Case& c : cases) EXPECT_EQ((JoinLink{Service::zoom, c.url}.isWeb()), c.web) << c.url;
}

TEST(JoinLinksTest, UnwrapsOneLevelOfRedirect) {
    const std::string safeWebex =
        "https://eur01.safelinks.protection.outlook.com/?url=https%3A%2F%2Facme.webex.com%2Fmeet%2Fjane&data=05";
    struct Case {
        std::string url;
        std::string unwrapped;
    };
    const Case cases[] = {
        {safeWebex, "https://acme.webex.com/meet/jane"},
        {"https://SAFELINKS.protection.outlook.com/?url=https%3A%2F%2Fx.com%2F", "https://x.com/"},
        {"https://nam.safelinks.protection.outlook.com/?data=1",
         "https://nam.safelinks.protection.outlook.com/?data=1"},
        {"https://nam.safelinks.protection.outlook.com/?url=not%20a%20url",
         "https://nam.safelinks.protection.outlook.com/?url=not%20a%20url"},
        {"https://nam.safelinks.protection.outlook.com/?url=", "https://nam.safelinks.protection.outlook.com/?url="},
        {"https://nam.safelinks.protection.outlook.com/?url", "https://nam.safelinks.protection.outlook.com/?url"},
        {"https://nam.safelinks.protection.outlook.com/?URL=https%3A%2F%2Fx.com",
         "https://nam.safelinks.protection.outlook.com/?URL=https%3A%2F%2Fx.com"},
        // A plain suffix test: no dot is needed before the Safe Links host.
        {"https://evilsafelinks.protection.outlook.com/?url=https%3A%2F%2Fx.com", "https://x.com"},
        {"https://www.google.com/url?q=https://meet.google.com/abc-defg-hij&sa=D",
         "https://meet.google.com/abc-defg-hij"},
        {"https://Google.com/url?sa=D&q=https%3A%2F%2Fzoom.us%2Fj%2F1", "https://zoom.us/j/1"},
        {"https://www.google.com/search?q=https://zoom.us/j/1", "https://www.google.com/search?q=https://zoom.us/j/1"},
        {"https://www.google.com/URL?q=https://zoom.us/j/1", "https://www.google.com/URL?q=https://zoom.us/j/1"},
        {"https://mail.google.com/url?q=https://zoom.us/j/1", "https://mail.google.com/url?q=https://zoom.us/j/1"},
        // One level only.
        {"https://www.google.com/url?q=" +
             std::string(
                 "https%3A%2F%2Fa.safelinks.protection.outlook.com%2F%3Furl%3Dhttps%253A%252F%252Fzoom.us%252Fj%252F1"),
         "https://a.safelinks.protection.outlook.com/?url=https%3A%2F%2Fzoom.us%2Fj%2F1"},
        {"zoommtg://zoom.us/join?url=https://x.com", "zoommtg://zoom.us/join?url=https://x.com"},
        {"mailto:a@b.com", "mailto:a@b.com"},
        {"no url", "no url"},
    };
    for (const Case& c : cases) EXPECT_EQ(JoinLinks::unwrapped(c.url), c.unwrapped) << c.url;
}

TEST(JoinLinksTest, FindsTheLinkOfAnEvent) {
    using Text = std::optional<std::string>;
    struct Case {
        const char* name;
        Text url;
        Text location;
        Text notes;
        std::optional<JoinLink> join;
    };
    const Case cases[] = {
        {"the URL field wins over the notes", "https://zoom.us/j/1", nullopt,
         "Teams: https://teams.microsoft.com/l/meetup-join/19", link(Service::zoom, "https://zoom.us/j/1")},
        {"an unrelated URL field lets the notes speak", "https://intranet.example.com/agenda", nullopt,
         "Join at https://meet.google.com/abc-defg-hij", link(Service::meet, "https://meet.google.com/abc-defg-hij")},
        {"the location wins over the notes", nullopt, "https://acme.webex.com/meet/jane", "https://zoom.us/j/2",
         link(Service::webex, "https://acme.webex.com/meet/jane")},
        {"the first meeting link of a text wins", nullopt, nullopt,
         "https://zoom.us/j/3 or https://meet.google.com/abc-defg-hij", link(Service::zoom, "https://zoom.us/j/3")},
        {"a sign-in page is skipped and the text searched on", nullopt,
         "Sign in at https://zoom.us/signin then https://zoom.us/j/4", nullopt,
         link(Service::zoom, "https://zoom.us/j/4")},
        {"a bare address in a location", nullopt, "Room 4 / meet.google.com/abc-defg-hij", nullopt,
         link(Service::meet, "http://meet.google.com/abc-defg-hij")},
        {"an app link in the notes", nullopt, nullopt, "Open zoommtg://zoom.us/join?confno=5 in the app",
         link(Service::zoom, "zoommtg://zoom.us/join?confno=5")},
        {"a Safe Links wrapper in the notes", nullopt, nullopt,
         "<https://eur01.safelinks.protection.outlook.com/?url=https%3A%2F%2Facme.webex.com%2Fmeet%2Fjane&data=05>",
         link(Service::webex, "https://acme.webex.com/meet/jane")},
        {"a wrapper around nothing that reads as a URL", nullopt, nullopt,
         "https://eur01.safelinks.protection.outlook.com/?url=nothing", nullopt},
        {"a Safe Links wrapper in the URL field",
         "https://x.safelinks.protection.outlook.com/?url=https%3A%2F%2Fzoom.us%2Fj%2F6", nullopt, nullopt,
         link(Service::zoom, "https://zoom.us/j/6")},
        {"a search redirect in the notes", nullopt, nullopt,
         "https://www.google.com/url?q=https://meet.google.com/abc-defg-hij&sa=D",
         link(Service::meet, "https://meet.google.com/abc-defg-hij")},
        {"no links anywhere", "https://example.com", "Room 4", "Bring snacks", nullopt},
        {"nothing at all", nullopt, nullopt, nullopt, nullopt},
        {"empty texts", "", "", "", nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(JoinLinks::find(c.url, c.location, c.notes), c.join) << c.name;
}

TEST(JoinLinksTest, ServicesReadBackFromTheirDisplayNames) {
    for (const Service service :
         {Service::zoom, Service::meet, Service::teams, Service::webex, Service::around, Service::facetime})
        EXPECT_EQ(joinServiceFromName(displayName(service)), service) << displayName(service);
    EXPECT_EQ(displayName(Service::meet), "Google Meet");
    EXPECT_EQ(displayName(Service::teams), "Microsoft Teams");
    EXPECT_EQ(joinServiceFromName("zoom"), nullopt);
    EXPECT_EQ(joinServiceFromName("Skype"), nullopt);
}

}  // namespace join_links_test
}  // namespace nimbril
