#include "app/design/pip_look.h"

#include <set>

#include <gtest/gtest.h>

namespace nimbril {
namespace pip_look_test {

using Form = PipLook::Form;
using Hat = PipLook::Hat;
using Eyes = PipLook::Eyes;
using Neck = PipLook::Neck;
using Pattern = PipLook::Pattern;

TEST(PipLookTest, SpriteNamesCarryThePartsThatDifferFromTheDefault) {
    struct Case {
        PipLook look;
        const char* name;
    };
    const Case cases[] = {
        {PipLook{}, "pip.calm"},
        {{Form::Cat, Hat::Crown, Eyes::Glasses, Neck::Bowtie, Pattern::Plain}, "pip.calm~cat~crown~glasses~bowtie"},
        {{Form::Blob, Hat::Nothing, Eyes::ThreeD, Neck::Nothing, Pattern::Rainbow}, "pip.calm~threeD~rainbow"},
        {{Form::Robot, Hat::Headphones, Eyes::Monocle, Neck::Bling, Pattern::Spots},
         "pip.calm~robot~headphones~monocle~bling~spots"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.look.spriteName("pip.calm"), c.name);
        EXPECT_EQ(PipLook::parse(c.name), (PipLook::Parsed{"pip.calm", c.look})) << c.name;
    }
}

TEST(PipLookTest, ParsingKeepsTheLastWordForAPartAndIgnoresTheRest) {
    struct Case {
        const char* name;
        PipLook::Parsed parsed;
    };
    const Case cases[] = {
        {"pip.calm~bear~cat", {"pip.calm", {.form = Form::Cat}}},
        {"pip.calm~dragon~nothing", {"pip.calm", PipLook{}}},
        {"pip.calm~Cat~CROWN", {"pip.calm", PipLook{}}},
        {"pip.calm~~crown~", {"pip.calm", {.hat = Hat::Crown}}},
        {"~pip.love~shades", {"pip.love", {.eyes = Eyes::Shades}}},
        {"pip.busy~plain~spots~stripes", {"pip.busy", {.pattern = Pattern::Stripes}}},
        {"", {"", PipLook{}}},
        {"~~~", {"~~~", PipLook{}}},
        {"mystery", {"mystery", PipLook{}}},
    };
    for (const Case& c : cases) EXPECT_EQ(PipLook::parse(c.name), c.parsed) << c.name;
}

TEST(PipLookTest, IdsAndTitlesAsThePickersShowThem) {
    EXPECT_EQ(title(Hat::Tophat), "Top Hat");
    EXPECT_EQ(title(Hat::Partyhat), "Party Hat");
    EXPECT_EQ(title(Eyes::Hearts), "Heart Shades");
    EXPECT_EQ(title(Eyes::ThreeD), "3D");
    EXPECT_EQ(title(Neck::Bowtie), "Bow Tie");
    EXPECT_EQ(title(Form::Ghost), "Ghost");
    EXPECT_EQ(id(Eyes::ThreeD), "threeD");
    EXPECT_EQ(pipEyesFromId("threeD"), Eyes::ThreeD);
    EXPECT_EQ(pipEyesFromId("threed"), std::nullopt);
    EXPECT_EQ(pipHatFromId("nothing"), Hat::Nothing);
    EXPECT_EQ(pipPatternFromId("nothing"), std::nullopt);
}

TEST(PipLookTest, RandomLooksReachEveryCaseOfEveryPart) {
    std::mt19937_64 generator(7);
    std::set<Form> forms;
    std::set<Hat> hats;
    std::set<Eyes> eyes;
    std::set<Neck> necks;
    std::set<Pattern> patterns;
    for (int i = 0; i < 2000; ++i) {
        const PipLook look = PipLook::random(generator);
        forms.insert(look.form);
        hats.insert(look.hat);
        eyes.insert(look.eyes);
        necks.insert(look.neck);
        patterns.insert(look.pattern);
        // Whatever is drawn survives its own sprite name.
        ASSERT_EQ(PipLook::parse(look.spriteName("pip.cheer")).look, look);
    }
    EXPECT_EQ(forms.size(), kPipForms.size());
    EXPECT_EQ(hats.size(), kPipHats.size());
    EXPECT_EQ(eyes.size(), kPipEyes.size());
    EXPECT_EQ(necks.size(), kPipNecks.size());
    EXPECT_EQ(patterns.size(), kPipPatterns.size());
}

}  // namespace pip_look_test
}  // namespace nimbril
