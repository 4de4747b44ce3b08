#include "app/render/components/vesk_icon_look.h"

#include <gtest/gtest.h>

#include "app/design/symbol_glyphs.h"
#include "app/render/components/state_mark.h"
#include "app/render/components/symbol_name.h"
#include "app/design/notch_palette.h"
#include "tests/render/card_fixtures.h"

namespace nimbril {
namespace vesk_icon_look_test {

using testing::card;
using testing::CardShape;

TEST(VeskIconLookTest, ChoosesTheMainContent) {
    const std::string cover = "https://example.com/cover.jpg";
    struct Case {
        const char* what;
        CardShape shape;
        VeskIconOptions options;
        IconContent content;
        std::string detail;  // the symbol or sprite drawn
    };
    const Case cases[] = {
        {"payload icon, outlined", {.icon = "checkmark.circle.fill"}, {}, IconContent::Symbol, "checkmark.circle"},
        {"source icon", {.sourceIcon = "creditcard.fill"}, {}, IconContent::Symbol, "creditcard.fill"},
        {"no icon anywhere", {}, {}, IconContent::Symbol, "circle"},
        {"empty icon counts", {.icon = "", .sourceIcon = "bolt"}, {}, IconContent::Symbol, ""},
        {"sprite", {.icon = "pixel:pip.love~cat"}, {}, IconContent::Sprite, "pip.love~cat"},
        {"empty sprite name", {.icon = "pixel:"}, {}, IconContent::Sprite, ""},
        {"cached artwork", {.artwork = cover}, {.artworkCached = true}, IconContent::Artwork, ""},
        {"artwork not yet cached",
         {.state = VeskState::Running, .icon = "music.note", .artwork = cover},
         {},
         IconContent::Symbol,
         "music.note"},
        {"state in the icon's place",
         {.state = VeskState::Attention, .icon = "bolt"},
         {.showsState = true},
         IconContent::StateMark,
         ""},
        {"state not shown", {.state = VeskState::Attention, .icon = "bolt"}, {}, IconContent::Symbol, "bolt"},
        {"sprite over state",
         {.state = VeskState::Success, .icon = "pixel:pip.cheer"},
         {.showsState = true},
         IconContent::Sprite,
         "pip.cheer"},
        {"artwork over state",
         {.state = VeskState::Success, .artwork = cover},
         {.showsState = true, .artworkCached = true},
         IconContent::Artwork,
         ""},
        {"a run blanks running",
         {.state = VeskState::Running, .icon = "bolt"},
         {.continuesRun = true},
         IconContent::Blank,
         ""},
        {"a run blanks idle",
         {.state = VeskState::Idle, .icon = "bolt"},
         {.continuesRun = true},
         IconContent::Blank,
         ""},
        {"a run keeps attention",
         {.state = VeskState::Attention, .icon = "bolt"},
         {.continuesRun = true},
         IconContent::Symbol,
         "bolt"},
        {"a run keeps stale",
         {.state = VeskState::Running, .icon = "bolt", .stale = true},
         {.continuesRun = true},
         IconContent::Symbol,
         "bolt"},
        {"a run keeps sprites", {.icon = "pixel:pip.calm"}, {.continuesRun = true}, IconContent::Sprite, "pip.calm"},
    };
    for (const Case& c : cases) {
        const VeskIconLook look = veskIconLook(card(c.shape), c.options, SymbolName::shared());
        EXPECT_EQ(look.content, c.content) << c.what;
        if (c.content == IconContent::Symbol) {
            EXPECT_EQ(look.symbol, c.detail) << c.what;
        } else if (c.content == IconContent::Sprite) {
            EXPECT_EQ(look.spriteName, c.detail) << c.what;
        }
    }
}

TEST(VeskIconLookTest, SizesFollowTheGlyphSize) {
    const Vesk plain = card({.icon = "bolt"});
    EXPECT_EQ(veskIconLook(plain, {.size = 16}, SymbolName::shared()).side, 22);
    EXPECT_EQ(veskIconLook(plain, {.size = 16, .badge = true}, SymbolName::shared()).side, 24);

    const Vesk sprite = card({.icon = "pixel:pip.calm"});
    EXPECT_EQ(veskIconLook(sprite, {.size = 16}, SymbolName::shared()).spriteHeight, 24);

    const Vesk attention = card({.state = VeskState::Attention});
    EXPECT_EQ(veskIconLook(attention, {.size = 16, .showsState = true}, SymbolName::shared()).markSize, 17);

    const Vesk stale = card({.stale = true});
    EXPECT_EQ(veskIconLook(stale, {.size = 16, .badge = true}, SymbolName::shared()).badge->size, 12);
    EXPECT_EQ(veskIconLook(stale, {.size = 10, .badge = true}, SymbolName::shared()).badge->size, 9);
    EXPECT_EQ(veskIconLook(stale, {.size = 16, .badge = true}, SymbolName::shared()).badge->offset, 4);
}

TEST(VeskIconLookTest, BadgesOnlyWhereTheRuleAllows) {
    const std::string cover = "https://example.com/cover.jpg";
    struct Case {
        const char* what;
        CardShape shape;
        VeskIconOptions options;
        std::optional<std::string> symbol;  // none: no badge
        Tone tone = Tone::Neutral;
    };
    const Case cases[] = {
        {"not asked", {.stale = true}, {.badge = false}, std::nullopt},
        {"stale", {.stale = true}, {.badge = true}, "clock"},
        {"offline", {.state = VeskState::Offline}, {.badge = true}, "wifi.slash"},
        {"running has no symbol",
         {.state = VeskState::Running, .artwork = cover},
         {.badge = true, .showsState = true},
         std::nullopt},
        {"success on a plain card", {.state = VeskState::Success}, {.badge = true, .showsState = true}, std::nullopt},
        {"success on media, image not loaded",
         {.state = VeskState::Success, .artwork = cover},
         {.badge = true, .showsState = true},
         "checkmark",
         Tone::Positive},
        {"success on media, image loaded",
         {.state = VeskState::Success, .artwork = cover},
         {.badge = true, .showsState = true, .artworkCached = true},
         "checkmark",
         Tone::Positive},
        {"failure on media",
         {.state = VeskState::Failure, .artwork = cover},
         {.badge = true, .showsState = true},
         "xmark",
         Tone::Critical},
        {"stalled on media",
         {.state = VeskState::Stalled, .artwork = cover},
         {.badge = true, .showsState = true},
         "pause.fill",
         Tone::Warning},
        {"media without showing state", {.state = VeskState::Success, .artwork = cover}, {.badge = true}, std::nullopt},
        {"attention without showing state", {.state = VeskState::Attention}, {.badge = true}, std::nullopt},
        {"stale success is still success", {.state = VeskState::Success, .stale = true}, {.badge = true}, std::nullopt},
    };
    for (const Case& c : cases) {
        const VeskIconLook look = veskIconLook(card(c.shape), c.options, SymbolName::shared());
        ASSERT_EQ(look.badge.has_value(), c.symbol.has_value()) << c.what;
        if (!c.symbol) continue;
        EXPECT_EQ(look.badge->symbol, *c.symbol) << c.what;
        EXPECT_EQ(look.badge->tone, c.tone) << c.what;
    }
}

TEST(VeskIconLookTest, TheRingMarksUnacknowledgedAttentionWithSomethingToPress) {
    struct Case {
        CardShape shape;
        bool ring;
    };
    const Case cases[] = {
        {{.state = VeskState::Attention, .hasAction = true}, true},
        {{.state = VeskState::Attention, .hasAction = false}, false},
        {{.state = VeskState::Attention, .acknowledged = true, .hasAction = true}, false},
        {{.state = VeskState::Stalled, .hasAction = true}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(veskIconLook(card(c.shape), {}, SymbolName::shared()).ringActive, c.ring);
    }
}

TEST(StateMarkTest, MarksAreTheCircledSymbolsInTheirColours) {
    struct Case {
        VeskState state;
        std::optional<std::string_view> symbol;
        Rgba color;
    };
    const Case cases[] = {
        {VeskState::Idle, std::nullopt, {}},
        {VeskState::Running, std::nullopt, {}},
        {VeskState::Empty, std::nullopt, {}},
        {VeskState::Attention, "exclamationmark.circle", color(Tone::Warning)},
        {VeskState::Stalled, "pause.circle", color(Tone::Warning)},
        {VeskState::Success, "checkmark.circle", color(Tone::Positive)},
        {VeskState::Failure, "xmark.circle", color(Tone::Critical)},
        {VeskState::Stale, "clock", NotchPalette::tertiary},
        {VeskState::Offline, "wifi.slash", NotchPalette::tertiary},
    };
    for (const Case& c : cases) {
        const auto mark = stateMark(c.state);
        ASSERT_EQ(mark.has_value(), c.symbol.has_value()) << rawValue(c.state);
        if (!mark) continue;
        EXPECT_EQ(mark->symbol, *c.symbol);
        EXPECT_EQ(mark->color, c.color) << rawValue(c.state);
        EXPECT_TRUE(symbolGlyph(mark->symbol)) << mark->symbol;
    }
}

}  // namespace vesk_icon_look_test
}  // namespace nimbril
