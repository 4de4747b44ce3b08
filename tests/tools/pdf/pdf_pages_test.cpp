// Typed page texts read into page sets and written back, with the sentences of what cannot be read.

#include "app/tools/pdf/pdf_pages.h"

#include <gtest/gtest.h>

namespace nimbril::testing {
namespace pdf_pages_test {

struct ReadCase {
    const char* text;
    std::int64_t pageCount;
    std::set<std::int64_t> pages;
};

class PageTextReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(PageTextReads, GivesTheIndexes) {
    const auto parsed = PdfPages::parse(GetParam().text, GetParam().pageCount);
    ASSERT_TRUE(parsed.ok()) << parsed.error().sentence();
    EXPECT_EQ(*parsed, GetParam().pages);
}

INSTANTIATE_TEST_SUITE_P(PdfPages, PageTextReads,
                         ::testing::Values(ReadCase{"1\u20133, 7", 10, {0, 1, 2, 6}},
                                           ReadCase{"2 \u2013 4 ; 9", 10, {1, 2, 3, 8}},
                                           ReadCase{"3, 1-2, 2", 10, {0, 1, 2}}, ReadCase{"-", 4, {0, 1, 2, 3}},
                                           ReadCase{"-3", 10, {0, 1, 2}}, ReadCase{"5-", 8, {4, 5, 6, 7}},
                                           ReadCase{"+2", 5, {1}}, ReadCase{"1 -3", 10, {0, 1, 2}},
                                           ReadCase{"1\u20143", 10, {0, 1, 2}}, ReadCase{"1\u00a0-\u00a02", 3, {0, 1}},
                                           ReadCase{",1,,;2 ", 3, {0, 1}}));

struct RefusalCase {
    const char* text;
    std::int64_t pageCount;
    PageRangeError error;
    const char* sentence;
};

class PageTextRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(PageTextRefusals, NamesWhatIsWrong) {
    const auto parsed = PdfPages::parse(GetParam().text, GetParam().pageCount);
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error(), GetParam().error);
    EXPECT_EQ(parsed.error().sentence(), GetParam().sentence);
}

INSTANTIATE_TEST_SUITE_P(
    PdfPages, PageTextRefusals,
    ::testing::Values(
        RefusalCase{"4-9", 6, PageRangeError::outOfRange(9, 6), "Page 9 isn\u2019t there: pages go from 1 to 6."},
        RefusalCase{"2", 1, PageRangeError::outOfRange(2, 1), "Page 2 isn\u2019t there: this PDF has one page."},
        RefusalCase{"0", 5, PageRangeError::outOfRange(0, 5), "Page 0 isn\u2019t there: pages go from 1 to 5."},
        RefusalCase{"12-4", 20, PageRangeError::malformed("12-4"),
                    "\u201c12-4\u201d isn\u2019t a page or a range. Type pages like 1\u20133, 7."},
        RefusalCase{"5 \u2013 3", 20, PageRangeError::malformed("5-3"),
                    "\u201c5-3\u201d isn\u2019t a page or a range. Type pages like 1\u20133, 7."},
        RefusalCase{"1-2-3", 9, PageRangeError::malformed("1-2-3"),
                    "\u201c1-2-3\u201d isn\u2019t a page or a range. Type pages like 1\u20133, 7."},
        RefusalCase{"1.5", 9, PageRangeError::malformed("1.5"),
                    "\u201c1.5\u201d isn\u2019t a page or a range. Type pages like 1\u20133, 7."},
        RefusalCase{"two", 9, PageRangeError::malformed("two"),
                    "\u201ctwo\u201d isn\u2019t a page or a range. Type pages like 1\u20133, 7."},
        RefusalCase{"1\t2", 9, PageRangeError::malformed("1\t2"),
                    "\u201c1\t2\u201d isn\u2019t a page or a range. Type pages like 1\u20133, 7."},
        RefusalCase{"99999999999999999999", 9, PageRangeError::malformed("99999999999999999999"),
                    "\u201c99999999999999999999\u201d isn\u2019t a page or a range. Type pages like 1\u20133, 7."},
        RefusalCase{"", 9, PageRangeError::empty(), "Type the pages you want, like 1\u20133, 7."},
        RefusalCase{",; ", 9, PageRangeError::empty(), "Type the pages you want, like 1\u20133, 7."}));

TEST(PdfPagesDescribe, WritesRunsWithAnEnDash) {
    EXPECT_EQ(PdfPages::describe({0, 1, 2, 6}), "1\u20133, 7");
    EXPECT_EQ(PdfPages::describe({3}), "4");
    EXPECT_EQ(PdfPages::describe({0, 1, 4}), "1\u20132, 5");
    EXPECT_EQ(PdfPages::describe({}), "");
    EXPECT_EQ(PdfPages::describe(*PdfPages::parse("1\u20133, 7", 10)), "1\u20133, 7");
}

}  // namespace pdf_pages_test
}  // namespace nimbril::testing
