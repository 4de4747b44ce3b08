#include "app/render/layouts/clips/clip_rules.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace clip_rules_test {

using namespace ClipRules;

ClipItem clip(ClipItem::Kind kind, std::optional<ClipboardKind> tool = std::nullopt, bool isPrivate = false) {
    ClipItem item;
    item.id = "c1";
    item.kind = kind;
    item.tool = tool;
    if (isPrivate) item.isPrivate = true;
    return item;
}

TEST(ClipRulesTest, TheCaptionCountsEveryCopyWithoutGrouping) {
    EXPECT_EQ(caption(0, false), "0 copies \u00b7 click to copy again");
    EXPECT_EQ(caption(0, true), "0 copies \u00b7 click to paste");
    EXPECT_EQ(caption(1, false), "1 copy \u00b7 click to copy again");
    EXPECT_EQ(caption(1234, true), "1234 copies \u00b7 click to paste");
    EXPECT_EQ(filterButtonText(1234), "Filter 1234 copies");
}

TEST(ClipRulesTest, TheFilterFieldShowsOnTheOpenCardFromSixClipsOrOnceTyped) {
    struct Case {
        bool open;
        std::size_t count;
        const char* typed;
        bool shown;
    };
    const Case cases[] = {
        {true, 5, "", false},  {true, 6, "", true},    {true, 5, "a", true},
        {false, 9, "", false}, {false, 9, "a", false}, {true, 0, "x", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(showsFilterField(c.open, c.count, c.typed), c.shown)
            << c.open << " " << c.count << " '" << c.typed << "'";
}

TEST(ClipRulesTest, TheNoMatchLineQuotesTheTextAsTyped) {
    EXPECT_EQ(noMatchLine("Déjà Vu "), "Nothing copied has \u201cDéjà Vu \u201d in it");
}

TEST(ClipRulesTest, ToolTitlesAndGlyphs) {
    struct Case {
        ClipItem item;
        const char* title;
        const char* symbol;
    };
    const Case cases[] = {
        {clip(ClipItem::Kind::Text, ClipboardKind::Json), "Format JSON", "curlybraces"},
        {clip(ClipItem::Kind::Text, ClipboardKind::Jwt), "Decode JWT", "key.horizontal"},
        {clip(ClipItem::Kind::Link, ClipboardKind::Url), "Open in HTTP", "link"},
        {clip(ClipItem::Kind::Text, ClipboardKind::Curl), "Open in HTTP", "terminal"},
        {clip(ClipItem::Kind::Text, ClipboardKind::Base64), "Decode", "arrow.left.arrow.right"},
        {clip(ClipItem::Kind::Text, ClipboardKind::Timestamp), "Convert", "clock.arrow.circlepath"},
        {clip(ClipItem::Kind::Text, ClipboardKind::Color), "Open in Color", "paintpalette"},
        {clip(ClipItem::Kind::Text, ClipboardKind::Uuid), "Inspect", "number"},
        {clip(ClipItem::Kind::Text), "Open", "text.alignleft"},
        {clip(ClipItem::Kind::Image, ClipboardKind::Json), "Format JSON", "text.alignleft"},
        {clip(ClipItem::Kind::Files), "Open", "text.alignleft"},
        {clip(ClipItem::Kind::Text, ClipboardKind::Json, true), "Format JSON", "lock.fill"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toolTitle(c.item.tool), c.title) << c.symbol;
        EXPECT_EQ(glyphSymbol(c.item), c.symbol) << c.title;
    }
    EXPECT_FALSE(elidesInTheMiddle(clip(ClipItem::Kind::Text)));
    EXPECT_TRUE(elidesInTheMiddle(clip(ClipItem::Kind::Link)));
    EXPECT_TRUE(elidesInTheMiddle(clip(ClipItem::Kind::Files)));
}

TEST(ClipRulesTest, ARowSendsPlainActionsNamingItsClip) {
    const ClipItem json = clip(ClipItem::Kind::Text, ClipboardKind::Json);
    const VeskAction copy = copyAction(json);
    EXPECT_EQ(copy.id, "copy:c1");
    EXPECT_EQ(copy.label, "Copy");
    EXPECT_EQ(copy.role, VeskAction::Role::Default);
    EXPECT_FALSE(copy.icon || copy.url || copy.quick || copy.confirm);
    EXPECT_EQ(toolAction(json).id, "tool:c1");
    EXPECT_EQ(toolAction(json).label, "Format JSON");
    EXPECT_EQ(removeAction(json).id, "remove:c1");
    EXPECT_EQ(removeAction(json).label, "Remove");
}

VeskAction action(const char* id) {
    VeskAction made;
    made.id = id;
    made.label = id;
    return made;
}

TEST(ClipRulesTest, ToolActionsLeaveTheHeroWhileFiltering) {
    const std::vector<VeskAction> actions{action("tool:json"), action("clear"), action("tool:url")};
    EXPECT_EQ(heroActions(actions, "").size(), 3u);
    const auto filtered = heroActions(actions, "ab");
    ASSERT_EQ(filtered.size(), 1u);
    EXPECT_EQ(filtered[0].id, "clear");
    EXPECT_TRUE(heroActions({action("tool:json")}, "x").empty());
    EXPECT_EQ(rowToolButton(actions)->id, "tool:json");
    EXPECT_EQ(rowToolButton({action("clear")}), std::nullopt);
}

}  // namespace clip_rules_test
}  // namespace nimbril
