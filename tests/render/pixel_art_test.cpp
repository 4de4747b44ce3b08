#include "app/render/components/pixel_art.h"

#include <gtest/gtest.h>

#include "app/design/notch_palette.h"
#include "app/render/components/pixel_palette.h"

namespace nimbril {
namespace pixel_art_test {

using Form = PipLook::Form;
using Hat = PipLook::Hat;
using Eyes = PipLook::Eyes;
using Neck = PipLook::Neck;
using Pattern = PipLook::Pattern;
using PixelArt::Sprite;

const Sprite& table(std::string_view name) { return PixelArt::sprites().find(name)->second; }

TEST(PixelArtTest, TheMoodSpritesAreTwelveByTwelve) {
    ASSERT_EQ(PixelArt::sprites().size(), 8u);
    for (const auto& [name, sprite] : PixelArt::sprites()) {
        EXPECT_EQ(sprite.height(), 12) << name;
        EXPECT_EQ(sprite.width(), 12) << name;
    }
    EXPECT_EQ(Sprite({"ab", "abcd", ""}).width(), 4);
    EXPECT_EQ(Sprite().width(), 0);
}

TEST(PixelArtTest, CalmDressedAsACatWithCrownGlassesAndBowTie) {
    const Sprite dressed = PixelArt::sprite("pip.calm~cat~crown~glasses~bowtie");
    const Sprite expected({
        "...BW..WB...",
        "...BWWWWB...",
        "..BBBBBBBB..",
        ".BZZZBBZZZB.",
        ".BZEZZZZEZB.",
        ".BZEZBBZEZB.",
        "BCZZZBBZZZCB",
        "BBBKBEEKBBBB",
        "BBBKKEKKBBBB",
        "BBBKBBBKBBBB",
        ".BB.BBBB.BB.",
        "............",
    });
    EXPECT_EQ(dressed, expected);
}

TEST(PixelArtTest, RainbowBandsTheBodyRowsFromTopToBottom) {
    const Sprite dressed = table("pip.calm").dressed({.pattern = Pattern::Rainbow});
    const char bands[] = {'1', '1', '2', '2', '3', '4', '4', '5', '5', '6'};
    for (int row = 1; row <= 10; ++row) {
        const std::string& line = dressed.rows[static_cast<std::size_t>(row)];
        for (std::size_t column = 0; column < line.size(); ++column) {
            const char before = table("pip.calm").rows[static_cast<std::size_t>(row)][column];
            EXPECT_EQ(line[column], before == 'B' ? bands[row - 1] : before) << row << "," << column;
        }
    }
}

TEST(PixelArtTest, DressingSeesWhatEarlierStepsPainted) {
    struct Case {
        const char* name;
        PipLook look;
        std::vector<std::pair<int, std::string>> rows;  // rows that must read exactly so
    };
    const Case cases[] = {
        // A crown on a head six pixels wide gets four points.
        {"pip.sleepy", {.hat = Hat::Crown}, {{4, "...W.WW.W..."}, {5, "...WWWWWW..."}}},
        // The ghost's feet become a full row with a scalloped hem below.
        {"pip.calm", {.form = Form::Ghost}, {{9, "BBBBBBBBBBBB"}, {10, "BBBBBBBBBBBB"}, {11, "B.B.B.B.B.B."}}},
        // The robot squares its head to the row below and lights its antenna.
        {"pip.calm", {.form = Form::Robot}, {{0, ".....W......"}, {1, "..BBBBBBBB.."}}},
        // A wizard hat covers the robot's antenna light.
        {"pip.calm",
         {.form = Form::Robot, .hat = Hat::Wizard},
         {{0, ".....V......"}, {1, "..BBVVVBBB.."}, {2, "..BVVWVVBB.."}}},
        // Form parts of the amber sprite are amber; patterns leave it alone.
        {"pip.needsYou", {.form = Form::Cat, .pattern = Pattern::Stripes}, {{0, "A..A....A..A"}, {1, "A..AAAAAA..A"}}},
        {"pip.calm", {.eyes = Eyes::Shades}, {{4, ".BPEEEEPEEB."}, {5, ".BEEEBBEEEB."}}},
        {"pip.calm", {.neck = Neck::Scarf}, {{8, "KPKPKPKPKPKP"}, {9, "BBBBBBBBBKBB"}, {10, ".BB.BBBB.PB."}}},
    };
    for (const Case& c : cases) {
        const Sprite dressed = table(c.name).dressed(c.look);
        for (const auto& [row, expected] : c.rows) {
            EXPECT_EQ(dressed.rows[static_cast<std::size_t>(row)], expected) << c.name << " row " << row;
        }
    }
}

TEST(PixelArtTest, WritesPastTheGridAreDropped) {
    // The head sits in row 0, so ears, crown points and the bobble have nowhere to go.
    const Sprite topHead({"BBBB", "BBBB", ".EE.", "BBBB"});
    EXPECT_EQ(topHead.dressed({.form = Form::Cat}), topHead);
    EXPECT_EQ(topHead.dressed({.form = Form::Bear}), topHead);
    EXPECT_EQ(topHead.dressed({.hat = Hat::Crown}).rows[0], "WWWW");
    // Headphones reach one column past the head on each side and run off the bottom.
    const Sprite low = table("pip.calm").dressed({.hat = Hat::Headphones});
    EXPECT_EQ(low.rows[0], "...ZZZZZZ...");
    EXPECT_EQ(low.rows[1], "...ZBBBBZ...");
    EXPECT_EQ(low.height(), 12);
    EXPECT_EQ(low.width(), 12);
}

TEST(PixelArtTest, SpritesWithoutAHeadOrWithTheDefaultLookStayAsTheyAre) {
    const Sprite noHead({"B.B.B", ".BB..", "E...E"});
    for (Form form : {Form::Cat, Form::Bear, Form::Ghost, Form::Robot}) {
        EXPECT_EQ(noHead.dressed({.form = form, .hat = Hat::Crown, .pattern = Pattern::Spots}), noHead);
    }
    for (const auto& [name, sprite] : PixelArt::sprites()) EXPECT_EQ(sprite.dressed(PipLook{}), sprite) << name;
}

TEST(PixelArtTest, NamedSpritesFallBackToCalmInTheirLook) {
    struct Case {
        const char* name;
        Sprite expected;
    };
    const Case cases[] = {
        {"pip.love", table("pip.love")}, {"pip.dragon", table("pip.calm")},
        {"PIP.LOVE", table("pip.calm")}, {"", table("pip.calm")},
        {"~~", table("pip.calm")},       {"pip.dragon~cat", table("pip.calm").dressed({.form = Form::Cat})},
    };
    for (const Case& c : cases) EXPECT_EQ(PixelArt::sprite(c.name), c.expected) << c.name;
}

TEST(PixelPaletteTest, OnlyBodyAndShadeFollowTheTint) {
    const Rgba tint{0.2, 0.4, 0.6, 1};
    EXPECT_EQ(pixelColor('B', tint), tint);
    EXPECT_EQ(pixelColor('D', tint), (Rgba{0.2, 0.4, 0.6, 0.5}));
    EXPECT_EQ(pixelColor('E', tint), NotchPalette::stage);
    EXPECT_EQ(pixelColor('A', tint), (Rgba{1.0, 0.73, 0.2, 1}));
    EXPECT_EQ(pixelColor('C', tint), (Rgba{1.0, 0.5, 0.72, 0.85}));
    for (char pixel : {'.', ' ', 'x', '7', '0', 'b'}) EXPECT_EQ(pixelColor(pixel, tint), std::nullopt) << pixel;
    // The amber sprite looks the same in every tint.
    for (const std::string& row : table("pip.needsYou").rows) {
        for (char pixel : row) EXPECT_EQ(pixelColor(pixel, tint), pixelColor(pixel, Rgba{1, 0, 0, 1})) << pixel;
    }
}

}  // namespace pixel_art_test
}  // namespace nimbril
