#include <gtest/gtest.h>

#include "app/render/layouts/note/note_links.h"

namespace nimbril {
namespace note_links_test {

struct Found {
    QString text;
    QString url;
};

std::vector<Found> found(const QString& text) {
    std::vector<Found> out;
    for (const NoteLink& link : NoteLinks::find(text)) out.push_back({text.mid(link.start, link.length), link.url});
    return out;
}

TEST(NoteLinksTest, FindsAddressesAndNewerDomainsByTheirRules) {
    struct Case {
        const char* name;
        QString text;
        std::vector<std::pair<QString, QString>> links;  // matched text, url
    };
    const Case cases[] = {
        {"empty", "", {}},
        {"two labels without a path", "see x.dev now", {}},
        {"two labels with a path", "x.dev/y", {{"x.dev/y", "https://x.dev/y"}}},
        {"three labels", "x.y.dev", {{"x.y.dev", "https://x.y.dev"}}},
        {"the domain must end there", "x.y.devices x.y.dev-z", {}},
        {"a sentence in brackets", "(see a.b.dev/p).", {{"a.b.dev/p", "https://a.b.dev/p"}}},
        {"a path keeps its slash", "a.b.dev/p/", {{"a.b.dev/p/", "https://a.b.dev/p/"}}},
        {"capitals never match the expression", "X.Y.DEV and A.b.dev", {}},
        {"not inside an address", "me@mail.x.dev", {}},
        {"an address with its scheme",
         "go to https://example.org/a?b=1.",
         {{"https://example.org/a?b=1", "https://example.org/a?b=1"}}},
        {"a bare common domain opens over https", "example.com", {{"example.com", "https://example.com"}}},
        {"an overlap with an address drops the match",
         "https://foo.com/a,b.c.dev",
         {{"https://foo.com/a,b.c.dev", "https://foo.com/a,b.c.dev"}}},
        {"both kinds in text order",
         "a.b.gg then https://x.org and c.d.app/e",
         {{"a.b.gg", "https://a.b.gg"}, {"https://x.org", "https://x.org"}, {"c.d.app/e", "https://c.d.app/e"}}},
        {"other schemes are no links", "ftp://files.example.com mailto:me@example.com", {}},
    };
    for (const Case& c : cases) {
        const auto links = found(c.text);
        ASSERT_EQ(links.size(), c.links.size()) << c.name;
        for (std::size_t i = 0; i < links.size(); ++i) {
            EXPECT_EQ(links[i].text, c.links[i].first) << c.name;
            EXPECT_EQ(links[i].url, c.links[i].second) << c.name;
        }
    }
}

TEST(NoteLinksTest, RangesCountUtf16Units) {
    const QString text = QStringLiteral("\U0001F600 x.y.dev");
    const auto links = NoteLinks::find(text);
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links[0].start, 3);  // the emoji takes two units, then a space
    EXPECT_EQ(NoteLinks::at(links, 3), "https://x.y.dev");
    EXPECT_EQ(NoteLinks::at(links, 9), "https://x.y.dev");
    EXPECT_EQ(NoteLinks::at(links, 10), "");
    EXPECT_EQ(NoteLinks::at(links, 2), "");
}

}  // namespace note_links_test
}  // namespace nimbril
