// The ledger of an image library's warnings: each file's first warning logged once, with how
// many the library said while it was read, however often the file is read again.

#include "app/platform/images/image_warnings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace nimbril::testing {
namespace image_warnings_test {

TEST(ImageWarnings, LogsEachFilesWarningsOnce) {
    ImageWarnings ledger;
    const auto read = [&](const std::string& file, const std::vector<std::string>& said) {
        const ImageWarnings::Reading reading = ledger.begin(file);
        for (const std::string& message : said) EXPECT_EQ(ledger.said(message), std::nullopt);
        return ledger.end(reading);
    };
    const std::vector<std::string> rows(18'000, "not enough data");
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::string> said;
        std::optional<std::string> logged;
    };
    const Case cases[] = {
        {"a quiet reading logs nothing", "/p/fine.png", {}, std::nullopt},
        {"a cut-off file's first warning, with their count", "/p/cut.png", rows,
         "The image library warned 18000 times reading /p/cut.png; the first: not enough data"},
        {"the same file again logs nothing more", "/p/cut.png", rows, std::nullopt},
        {"another file does",
         "/p/other.png",
         {"Not enough image data\n", "not enough data"},
         "The image library warned 2 times reading /p/other.png; the first: Not enough image data"},
        {"one warning",
         "/p/one.png",
         {"bad\r\nline"},
         "The image library warned 1 time reading /p/one.png; the first: bad  line"},
        {"a long warning is cut",
         "/p/long.png",
         {std::string(5000, 'w')},
         "The image library warned 1 time reading /p/long.png; the first: " +
             std::string(ImageWarnings::kLongestMessage, 'w')},
        {"a file read quietly before still logs its first warning",
         "/p/fine.png",
         {"late"},
         "The image library warned 1 time reading /p/fine.png; the first: late"},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.file, c.said), c.logged) << c.name;
}

// The library's workers do not say which file they read: a warning counts to every reading under
// way, whatever file each reads, and none that begins after it; one said while nothing is read is
// logged the first time only.
TEST(ImageWarnings, CountsToEveryReadingUnderWayAndOnceWithNone) {
    ImageWarnings ledger;
    const auto first = ledger.begin("/p/a.png");
    const auto second = ledger.begin("/p/b.png");
    EXPECT_FALSE(ledger.warnedDuring(first)) << "nothing said yet";
    EXPECT_EQ(ledger.said("w"), std::nullopt);
    EXPECT_TRUE(ledger.warnedDuring(first)) << "a warning heard by two readings counts to both";
    EXPECT_TRUE(ledger.warnedDuring(second));
    EXPECT_EQ(ledger.end(first), "The image library warned 1 time reading /p/a.png; the first: w");
    const auto later = ledger.begin("/p/c.png");
    EXPECT_FALSE(ledger.warnedDuring(later)) << "said before it began";
    EXPECT_EQ(ledger.said("v"), std::nullopt);
    EXPECT_TRUE(ledger.warnedDuring(later));
    EXPECT_EQ(ledger.end(second), "The image library warned 2 times reading /p/b.png; the first: w");
    EXPECT_EQ(ledger.end(second), std::nullopt) << "a reading ends once";
    EXPECT_FALSE(ledger.warnedDuring(second)) << "nor is it asked after";
    ledger.end(later);
    EXPECT_EQ(ledger.said("stray"), "The image library warned outside any reading (said once): stray");
    EXPECT_EQ(ledger.said("stray"), std::nullopt);
}

// The files logged are remembered up to a bound, the oldest forgotten first.
TEST(ImageWarnings, RemembersABoundedNumberOfFiles) {
    ImageWarnings ledger;
    const auto warnOnce = [&](const std::string& file) {
        const auto reading = ledger.begin(file);
        ledger.said("w");
        return ledger.end(reading).has_value();
    };
    for (std::size_t i = 0; i <= ImageWarnings::kRememberedFiles; ++i) ASSERT_TRUE(warnOnce(std::to_string(i)));
    EXPECT_FALSE(warnOnce(std::to_string(ImageWarnings::kRememberedFiles)));
    EXPECT_TRUE(warnOnce("0")) << "the oldest was forgotten";
}

}  // namespace image_warnings_test
}  // namespace nimbril::testing
