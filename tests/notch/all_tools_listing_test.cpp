#include "app/notch/open_panel/all_tools_listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nimbril {
namespace all_tools_listing_test {

using Ids = std::vector<std::string>;
using C = ToolCategory;

ToolDescriptor tool(const char* id, const char* title, const char* summary, ToolCategory category) {
    ToolDescriptor made;
    made.id = id;
    made.title = title;
    made.summary = summary;
    made.category = category;
    return made;
}

// A registry in its own order: the categories interleaved, so that order within a section is
// the registry's, not the category table's.
std::vector<ToolDescriptor> registry() {
    return {
        tool("json", "JSON", "Format, validate and query JSON", C::developer),
        tool("color", "Color", "Convert and pick colors", C::design),
        tool("pdf", "PDF", "Merge, compress and split PDFs", C::pdf),
        tool("image", "Image", "Convert, resize and compress images", C::image),
        tool("uuid", "UUID", "Make and read UUIDs", C::developer),
        tool("qr", "QR Code", "Make and read QR codes", C::design),
        tool("stamp", "Timestamp", "Convert Unix times and dates", C::developer),
        tool("units", "Units", "Convert lengths, weights and temperatures", C::everyday),
        tool("video", "Video", "Compress, convert to MP4, make GIFs", C::video),
        tool("hash", "Hash", "Digests of text and files; compare with an expected hash", C::developer),
    };
}

Ids ids(const std::vector<ToolDescriptor>& tools) {
    Ids made;
    for (const ToolDescriptor& t : tools) made.push_back(t.id);
    return made;
}

struct SectionIds {
    std::string title;
    Ids tools;
    friend bool operator==(const SectionIds&, const SectionIds&) = default;
};

std::vector<SectionIds> shape(const std::vector<AllToolsView::Section>& sections) {
    std::vector<SectionIds> made;
    for (const auto& section : sections) made.push_back({section.title, ids(section.tools)});
    return made;
}

void PrintTo(const SectionIds& s, std::ostream* os) {
    *os << s.title << ":";
    for (const auto& id : s.tools) *os << " " << id;
}

TEST(AllToolsView, SectionsFollowTheTableAndKeepRegistryOrderWithin) {
    EXPECT_EQ(shape(AllToolsView::sections(registry())),
              (std::vector<SectionIds>{{"Files", {"pdf", "image", "video"}},
                                       {"Developer", {"json", "uuid", "stamp", "hash"}},
                                       {"Design", {"color", "qr"}},
                                       {"Everyday", {"units"}}}));
}

TEST(AllToolsView, ASectionWithoutAToolIsLeftOutTitleIncluded) {
    const std::vector<ToolDescriptor> some{tool("units", "Units", "", C::everyday),
                                           tool("json", "JSON", "", C::developer)};
    EXPECT_EQ(shape(AllToolsView::sections(some)),
              (std::vector<SectionIds>{{"Developer", {"json"}}, {"Everyday", {"units"}}}));
    EXPECT_TRUE(AllToolsView::sections({}).empty());
}

TEST(AllToolsView, MatchingByWordsAliasesAndTitleFirst) {
    struct Case {
        const char* query;
        Ids matches;
    };
    const Case cases[] = {
        {"", {"json", "color", "pdf", "image", "uuid", "qr", "stamp", "units", "video", "hash"}},
        {" \t ", {"json", "color", "pdf", "image", "uuid", "qr", "stamp", "units", "video", "hash"}},
        {"img", {"image"}},
        {"IMG", {"image"}},
        // "pic" is also in "pick".
        {"Pic", {"color", "image"}},
        {"photo", {"image"}},
        {"colour", {"color"}},
        {"COLOUR", {"color"}},
        {"qr", {"qr"}},
        // "ts" reaches the timestamp through its alias, and "units" and "digests" hold it as it is.
        {"ts", {"stamp", "units", "hash"}},
        {"uuid", {"uuid"}},
        // Both words anywhere in title and summary, in either order.
        {"compress convert", {"image", "video"}},
        {"convert compress", {"image", "video"}},
        {"pdf merge", {"pdf"}},
        {"merge gif", {}},
        // "convert" is in several summaries; no title starts with it, so registry order holds.
        {"convert", {"color", "image", "stamp", "units", "video"}},
        // Titles that begin with the first word come first, registry order among equals.
        {"hash", {"hash"}},
        {"co", {"color", "pdf", "image", "qr", "stamp", "units", "video", "hash"}},
        {"nothing like it", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ids(AllToolsView::matching(registry(), c.query)), c.matches) << '"' << c.query << '"';
}

TEST(AllToolsView, TitleFirstOrderIsStable) {
    const std::vector<ToolDescriptor> tools{
        tool("a", "Text diff", "text", C::developer), tool("b", "Case", "text case", C::developer),
        tool("c", "Text count", "words", C::developer), tool("d", "Lorem", "dummy text", C::everyday)};
    EXPECT_EQ(ids(AllToolsView::matching(tools, "text")), (Ids{"a", "c", "b", "d"}));
}

TEST(AllToolsView, TheListingByTheTrimmedQuery) {
    struct Case {
        const char* name;
        std::string query;
        std::vector<SectionIds> sections;
    };
    const std::vector<SectionIds> all{{"Files", {"pdf", "image", "video"}},
                                      {"Developer", {"json", "uuid", "stamp", "hash"}},
                                      {"Design", {"color", "qr"}},
                                      {"Everyday", {"units"}}};
    const Case cases[] = {
        {"empty", "", all},
        {"spaces and tabs", "  \t ", all},
        {"a no-break space", "\u00A0", all},
        {"a query", "  img\t", {{"Matches", {"image"}}}},
        {"no match", "zzz", {}},
        // A line break is not trimmed: it stays in the query, whose words still match.
        {"a line break", "\njson", {{"Matches", {"json"}}}},
    };
    for (const Case& c : cases) EXPECT_EQ(shape(AllToolsView::listing(registry(), c.query)), c.sections) << c.name;
    EXPECT_EQ(AllToolsView::trimmedQuery(" \tqr \n"), "qr \n");
}

TEST(AllToolsView, NoMatchNamesTheQueryAsTyped) {
    EXPECT_EQ(AllToolsView::noMatchText("  zzz "), "No tool called “  zzz ”");
}

}  // namespace all_tools_listing_test
}  // namespace nimbril
