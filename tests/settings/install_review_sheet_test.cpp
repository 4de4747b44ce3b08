#include <gtest/gtest.h>

#include "app/settings/support/install_review_sheet.h"

namespace nimbril {
namespace install_review_sheet_test {

using Kind = InstallReviewSheet::BlockKind;
using Replaced = ExtensionInstallReview::Replaced;

ExtensionInstallReview reviewOf(std::optional<ExtensionPermissions> permissions = std::nullopt,
                                std::optional<Replaced> replaces = std::nullopt) {
    ExtensionInstallReview review;
    review.manifest.id = "com.example.tracker";
    review.manifest.title = "Tracker";
    review.manifest.author = "Ada";
    review.manifest.permissions = std::move(permissions);
    review.replaces = std::move(replaces);
    return review;
}

std::vector<Kind> kinds(const ExtensionInstallReview& review) {
    std::vector<Kind> shown;
    for (const auto& block : InstallReviewSheet::blocks(review)) shown.push_back(block.kind);
    return shown;
}

const InstallReviewSheet::Block& blockOf(const std::vector<InstallReviewSheet::Block>& blocks, Kind kind) {
    for (const auto& block : blocks)
        if (block.kind == kind) return block;
    throw std::runtime_error("no such block");
}

TEST(InstallReviewSheet, ShowsEachBlockOnlyUnderItsCondition) {
    ExtensionPermissions everything{std::vector<std::string>{"api.example.com"}, std::vector<std::string>{"~/Notes"},
                                    std::vector<std::string>{"git"}};
    ExtensionInstallReview full = reviewOf(everything, Replaced{"Tracker", "1.0", "Someone"});
    full.manifest.oauth = std::map<std::string, OAuthProvider>{{"github", OAuthProvider{}}};
    full.manifest.access = ServiceAccess{"Your issues", std::nullopt, {}, std::nullopt};
    ExtensionInstallReview sameAuthor = reviewOf(std::nullopt, Replaced{"Tracker", std::nullopt, " ADA\t"});
    struct Case {
        const char* name;
        ExtensionInstallReview review;
        std::vector<Kind> expected;
    };
    const Case cases[] = {
        {"no permissions", reviewOf(), {Kind::network, Kind::enforcement}},
        {"everything",
         full,
         {Kind::authorWarning, Kind::beyondTheNetwork, Kind::programs, Kind::files, Kind::network, Kind::signIns,
          Kind::reads, Kind::admins, Kind::replaced, Kind::enforcement}},
        {"same author, other case and spaces", sameAuthor, {Kind::network, Kind::replaced, Kind::enforcement}},
        {"files only",
         reviewOf(ExtensionPermissions{std::nullopt, std::vector<std::string>{"~/x"}, std::nullopt}),
         {Kind::beyondTheNetwork, Kind::files, Kind::network, Kind::enforcement}},
        {"empty lists count as none",
         reviewOf(
             ExtensionPermissions{std::vector<std::string>{}, std::vector<std::string>{}, std::vector<std::string>{}}),
         {Kind::network, Kind::enforcement}},
    };
    for (const Case& c : cases) EXPECT_EQ(kinds(c.review), c.expected) << c.name;
}

TEST(InstallReviewSheet, WordsTheNetworkAndKeepsHostsMonospaced) {
    auto review = reviewOf(ExtensionPermissions{
        std::vector<std::string>{"*", "{baseURL}", "*.github.com", "api.linear.app", "{open", "*x.com", "a*.b"},
        std::nullopt, std::nullopt});
    const auto blocks = InstallReviewSheet::blocks(review);
    const auto& network = blockOf(blocks, Kind::network);
    using Item = InstallReviewSheet::Block::Item;
    const std::vector<Item> expected{{"Anywhere on the internet", true},
                                     {"An address you give it in its settings", true},
                                     {"github.com and its subdomains", true},
                                     {"api.linear.app", false},
                                     {"{open", false},
                                     {"*x.com", false},
                                     {"a*.b", false}};
    EXPECT_EQ(network.items, expected);
    EXPECT_EQ(network.empty, std::nullopt);
    EXPECT_EQ(blockOf(InstallReviewSheet::blocks(reviewOf()), Kind::network).empty, "Nothing on the internet");
}

TEST(InstallReviewSheet, BylineConfirmAndIcon) {
    struct Case {
        std::optional<std::string> author;
        std::string byline;
    };
    const Case cases[] = {
        {"Ada", "by Ada · com.example.tracker"},
        {"  ", "by    · com.example.tracker"},
        {"", "Author not given · com.example.tracker"},
        {std::nullopt, "Author not given · com.example.tracker"},
    };
    for (const Case& c : cases) {
        auto review = reviewOf();
        review.manifest.author = c.author;
        EXPECT_EQ(InstallReviewSheet::byline(review.manifest), c.byline);
    }
    EXPECT_EQ(InstallReviewSheet::confirmTitle(reviewOf()), "Install");
    EXPECT_EQ(InstallReviewSheet::confirmTitle(reviewOf(std::nullopt, Replaced{"T"})), "Replace");
    EXPECT_EQ(InstallReviewSheet::icon(reviewOf().manifest), "puzzlepiece.extension.fill");
}

TEST(InstallReviewSheet, Sentences) {
    EXPECT_EQ(InstallReviewSheet::beyondTheNetwork(true, true),
              "It asks to run programs and to read and write files on this computer.");
    EXPECT_EQ(InstallReviewSheet::beyondTheNetwork(true, false), "It asks to run programs on this computer.");
    EXPECT_EQ(InstallReviewSheet::beyondTheNetwork(false, true), "It asks to read and write files on this computer.");
    struct Case {
        Replaced replaced;
        std::string words;
    };
    const Case cases[] = {
        {{"Tracker", std::nullopt, std::nullopt}, "Replaces the Tracker you have. Its settings and saved keys stay."},
        {{"Tracker", "2.1", "Ada"}, "Replaces the Tracker 2.1 you have, by Ada. Its settings and saved keys stay."},
        {{"Tracker", std::nullopt, ""}, "Replaces the Tracker you have. Its settings and saved keys stay."},
    };
    for (const Case& c : cases) EXPECT_EQ(InstallReviewSheet::replacesWords(c.replaced), c.words);
    auto review = reviewOf(std::nullopt, Replaced{"Old Tracker", std::nullopt, "Someone"});
    EXPECT_EQ(InstallReviewSheet::blocks(review).front().text,
              "Someone else made the Old Tracker you have. This one would take over its settings and saved keys.");
    EXPECT_EQ(InstallReviewSheet::blocks(review).back().text,
              "Nimbril doesn’t enforce this list, so install extensions from people you trust.");
}

TEST(InstallReviewSheet, WayLines) {
    struct Case {
        ServiceAccess::Way way;
        std::string line;
    };
    const Case cases[] = {
        {{"Personal token", "you", "Nothing.", std::nullopt, std::nullopt}, "Personal token (personal): Nothing."},
        {{"App", "account", "They see it.", "An admin approves it.", std::nullopt},
         "App (belongs to the account): An admin approves it. They see it."},
        {{"App", "Account", "They see it.", std::nullopt, std::nullopt}, "App (personal): They see it."},
    };
    for (const Case& c : cases) EXPECT_EQ(InstallReviewSheet::wayLine(c.way), c.line);
    auto review = reviewOf();
    review.manifest.access = ServiceAccess{"Issues", "Labels", {}, std::nullopt};
    const auto blocks = InstallReviewSheet::blocks(review);
    EXPECT_EQ(blockOf(blocks, Kind::reads).items.size(), 2u);
    EXPECT_TRUE(blockOf(blocks, Kind::admins).items.empty());
    EXPECT_EQ(blockOf(blocks, Kind::admins).title, "What admins can see, as its maker says");
}

}  // namespace install_review_sheet_test
}  // namespace nimbril
