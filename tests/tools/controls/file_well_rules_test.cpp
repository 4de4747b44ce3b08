#include "app/tools/controls/file_well_rules.h"

#include <gtest/gtest.h>

#include "app/tools/controls/pairs_editing.h"
#include "app/tools/controls/thumbnail_cache.h"

namespace nimbril {
namespace file_well_rules_test {

using Urls = std::vector<std::string>;

TEST(FileWell, DropsKeepWhatTheTypesTake) {
    struct Case {
        const char* name;
        Urls dropped;
        bool multiple;
        Urls current;
        Urls files;
        bool taken;
    };
    const Urls images{"public.image"};
    const Case cases[] = {
        {"png and pdf on several", {"file:///a.png", "file:///b.pdf"}, true, {}, {"file:///a.png"}, true},
        {"two images on one", {"file:///a.png", "file:///b.jpg"}, false, {"file:///z.png"}, {"file:///a.png"}, true},
        {"no duplicates",
         {"file:///a.png", "file:///a.png", "file:///c.png"},
         true,
         {"file:///a.png"},
         {"file:///a.png", "file:///c.png"},
         true},
        {"nothing taken", {"file:///b.pdf"}, true, {"file:///a.png"}, {"file:///a.png"}, false},
        {"no extension", {"file:///folder"}, true, {}, {}, false},
    };
    for (const auto& c : cases) {
        const auto outcome = FileWellRules::drop(c.dropped, images, c.multiple, c.current);
        EXPECT_EQ(outcome.files, c.files) << c.name;
        EXPECT_EQ(outcome.taken, c.taken) << c.name;
    }
    // A well of unknown types takes nothing.
    EXPECT_FALSE(FileWellRules::drop({"file:///a.png"}, {"com.example.nothing"}, true, {}).taken);
}

TEST(FileWell, ChoosingMovingAndRemoving) {
    EXPECT_EQ(FileWellRules::chosen({"a", "b"}, false, {"z"}), Urls{"a"});
    EXPECT_EQ(FileWellRules::chosen({"a", "z"}, true, {"z"}), (Urls{"z", "a"}));
    EXPECT_EQ(FileWellRules::chosen({}, false, {"z"}), Urls{"z"});

    struct Case {
        std::int64_t index;
        std::int64_t offset;
        Urls result;
    };
    const Case cases[] = {
        {0, 1, {"b", "a", "c"}}, {2, -1, {"a", "c", "b"}}, {0, -1, {"a", "b", "c"}},
        {2, 1, {"a", "b", "c"}}, {5, -1, {"a", "b", "c"}}, {-1, 1, {"a", "b", "c"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileWellRules::moving({"a", "b", "c"}, c.index, c.offset), c.result) << c.index << c.offset;
    }
    EXPECT_EQ(FileWellRules::removing({"a", "b", "c"}, 1), (Urls{"a", "c"}));
    EXPECT_EQ(FileWellRules::removing({"a"}, 3), Urls{"a"});
}

TEST(FileWell, Texts) {
    EXPECT_EQ(FileWellRules::emptyPrompt(false, std::nullopt), "Drop a file, or");
    EXPECT_EQ(FileWellRules::emptyPrompt(true, std::nullopt), "Drop files, or");
    EXPECT_EQ(FileWellRules::emptyPrompt(true, "Drop a photo"), "Drop a photo");
    EXPECT_EQ(FileWellRules::refusal({"file:///tmp/a%20b.pdf"}), "\u201Ca b.pdf\u201D isn\u2019t a file this takes");
    EXPECT_EQ(FileWellRules::refusal({"file:///a.pdf", "file:///b.pdf"}), "None of those are files this takes");
    EXPECT_EQ(FileWellRules::refusal({}), "None of those are files this takes");

    struct Case {
        std::size_t files, shown, overflow;
    };
    for (const Case c : {Case{0, 0, 0}, Case{6, 6, 0}, Case{7, 5, 2}, Case{100, 5, 95}}) {
        EXPECT_EQ(FileWellRules::shownCount(c.files), c.shown);
        EXPECT_EQ(FileWellRules::overflow(c.files), c.overflow);
    }
}

TEST(PairsEditing, RowsKeepTheirIdsAndEmptyRowsStay) {
    std::vector<ToolPair> pairs;
    for (int i = 0; i < 3; ++i) {
        pairs = PairsEditing::adding(pairs);
    }
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_TRUE(pairs[2].name.empty() && pairs[2].value.empty() && !pairs[2].url && !pairs[2].tone);
    EXPECT_NE(pairs[0].id, pairs[1].id);
    const std::string first = pairs[0].id, third = pairs[2].id;
    pairs[0].url = "https://example.com";
    pairs = PairsEditing::renaming(pairs, first, "Accept");
    pairs = PairsEditing::revaluing(pairs, third, "json");
    pairs = PairsEditing::removing(pairs, pairs[1].id);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].id, first);
    EXPECT_EQ(pairs[1].id, third);
    EXPECT_EQ(pairs[0].name, "Accept");
    EXPECT_EQ(pairs[0].url, "https://example.com");
    EXPECT_EQ(pairs[1].value, "json");
    EXPECT_TRUE(pairs[1].name.empty());
}

TEST(ThumbnailCache, KeysDropTheFractionAndTheLeastRecentGoes) {
    EXPECT_EQ(thumbnailKey("/a.png", 24), "/a.png#24");
    EXPECT_EQ(thumbnailKey("/a.png", 24.5), "/a.png#24");
    EXPECT_EQ(thumbnailKey("/a.png", 0), std::nullopt);
    EXPECT_EQ(thumbnailKey("/a.png", std::numeric_limits<double>::infinity()), std::nullopt);
    EXPECT_EQ(thumbnailKey("/a.png", std::nan("")), std::nullopt);
    EXPECT_EQ(thumbnailPixels(24.5), 49);
    EXPECT_EQ(thumbnailPixels(-1), 0);

    ThumbnailCache<int> cache(3);
    cache.store("a", 1);
    cache.store("b", 2);
    cache.store("c", 3);
    EXPECT_EQ(cache.find("a"), 1);  // a is now the most recent
    cache.store("d", 4);
    EXPECT_EQ(cache.find("b"), std::nullopt);
    EXPECT_EQ(cache.find("a"), 1);
    cache.store("a", 9);
    EXPECT_EQ(cache.find("a"), 9);
    EXPECT_EQ(cache.size(), 3u);
}

}  // namespace file_well_rules_test
}  // namespace nimbril
