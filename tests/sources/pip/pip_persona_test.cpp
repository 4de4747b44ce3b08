#include <gtest/gtest.h>

#include <map>

#include "app/sources/builtins/pip/pip_persona.h"

namespace nimbril {
namespace pip_persona_test {

PipPersona read(std::map<std::string, PreferenceValue, std::less<>> options) {
    return PipPersona::read([&options](std::string_view name) -> std::optional<PreferenceValue> {
        const auto found = options.find(name);
        return found == options.end() ? std::nullopt : std::optional<PreferenceValue>(found->second);
    });
}

TEST(PipPersona, TheNameIsTrimmedCutToTwentyFourCharactersOrPip) {
    const struct {
        std::optional<PreferenceValue> name;
        const char* shown;
    } cases[] = {
        {std::nullopt, "Pip"},
        {std::string("   \n\t"), "Pip"},
        {std::string("  Biscuit "), "Biscuit"},
        {std::string("abcdefghijklmnopqrstuvwxyz1234"), "abcdefghijklmnopqrstuvwx"},
        {std::string("ÄÖÜäöüßéèêëàâîïôûçñåøæœ€¥£©®"), "ÄÖÜäöüßéèêëàâîïôûçñåøæœ€"},
        {true, "Pip"},
    };
    for (const auto& c : cases) {
        std::map<std::string, PreferenceValue, std::less<>> options;
        if (c.name) options.emplace("name", *c.name);
        EXPECT_EQ(read(options).name, c.shown);
    }
}

TEST(PipPersona, PartsAndVoiceComeFromTheirIdsElseTheDefaults) {
    const auto dressed = read({{"form", std::string("cat")},
                               {"hat", std::string("crown")},
                               {"eyes", std::string("threeD")},
                               {"neck", std::string("bling")},
                               {"pattern", std::string("spots")},
                               {"voice", std::string("deadpan")}});
    EXPECT_EQ(dressed.look, (PipLook{PipLook::Form::Cat, PipLook::Hat::Crown, PipLook::Eyes::ThreeD,
                                     PipLook::Neck::Bling, PipLook::Pattern::Spots}));
    EXPECT_EQ(dressed.voice, PipVoice::Deadpan);

    const auto unknown =
        read({{"form", std::string("Cat")}, {"hat", 2.0}, {"eyes", std::string("")}, {"voice", std::string("Upbeat")}});
    EXPECT_EQ(unknown.look, PipLook{});
    EXPECT_EQ(unknown.voice, PipVoice::Gentle);
    EXPECT_EQ(read({{"voice", std::string("upbeat")}}).voice, PipVoice::Upbeat);
}

TEST(PipPersona, TheIconIsTheDressedSpriteAndListeningWearsHeadphones) {
    PipPersona persona;
    EXPECT_EQ(persona.icon(PipMood::Calm), "pixel:pip.calm");
    persona.look.form = PipLook::Form::Cat;
    persona.look.hat = PipLook::Hat::Crown;
    EXPECT_EQ(persona.icon(PipMood::Cheer), "pixel:" + persona.look.spriteName("pip.cheer"));
    PipLook withHeadphones = persona.look;
    withHeadphones.hat = PipLook::Hat::Headphones;
    EXPECT_EQ(persona.icon(PipMood::Listening), "pixel:" + withHeadphones.spriteName("pip.listening"));
    EXPECT_EQ(PipLook::parse(persona.icon(PipMood::Listening).substr(6)).look.hat, PipLook::Hat::Headphones);
    EXPECT_EQ(persona.look.hat, PipLook::Hat::Crown) << "the persona keeps its hat";
}

TEST(PipPersona, MoodsReadBackFromTheirRawValues) {
    for (const PipMood mood : kAllPipMoods) EXPECT_EQ(pipMoodFromRaw(rawValue(mood)), mood);
    EXPECT_EQ(rawValue(PipMood::NeedsYou), "needsYou");
    EXPECT_EQ(pipMoodFromRaw("Calm"), std::nullopt);
    EXPECT_EQ(pipMoodFromRaw("needsyou"), std::nullopt);
}

TEST(PipPersona, EachVoiceHasItsCaptionForEveryMood) {
    const struct {
        PipMood mood;
        const char* gentle;
        const char* upbeat;
        const char* deadpan;
    } table[] = {
        {PipMood::Calm, "All quiet", "All good here!", "Nothing’s on fire"},
        {PipMood::Busy, "Keeping an eye on the work", "Cheering the work on", "Watching the progress bar"},
        {PipMood::NeedsYou, "Something needs you", "Psst, you’re needed!", "Someone wants you. Again."},
        {PipMood::Cheer, "That went well!", "Nailed it!", "It worked. Noted."},
        {PipMood::Oops, "Something didn’t work", "Oops! Let’s take a look", "Well, that broke"},
        {PipMood::Sleepy, "Napping until morning", "Dreaming of green builds", "Off the clock"},
        {PipMood::Love, "Happy to see you", "Hi hi hi!", "Fine. You may pet me."},
        {PipMood::Listening, "Listening along", "This one’s a bop", "Tolerating your music"},
    };
    for (const auto& row : table) {
        EXPECT_EQ(voiceLine(PipVoice::Gentle, row.mood), row.gentle);
        EXPECT_EQ(voiceLine(PipVoice::Upbeat, row.mood), row.upbeat);
        EXPECT_EQ(voiceLine(PipVoice::Deadpan, row.mood), row.deadpan);
    }
}

}  // namespace pip_persona_test
}  // namespace nimbril
