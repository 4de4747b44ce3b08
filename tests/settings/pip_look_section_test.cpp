#include <gtest/gtest.h>

#include <random>

#include "app/layout/layout_store.h"
#include "app/settings/components/pip_look_section.h"
#include "app/settings/support/fixture_directories.h"

namespace nimbril::testing {
namespace pip_look_section_test {

constexpr std::string_view kPet = "builtin.pip";

// Counts every write, so a test can say that opening writes nothing.
class CountingBuiltins final : public BuiltinDirectory {
public:
    FixtureBuiltinDirectory inner;
    std::vector<std::string> written;

    const std::vector<SourceDescriptor>& descriptors() const override { return inner.descriptors(); }
    std::optional<PreferenceValue> preferenceValue(std::string_view name, std::string_view owner) const override {
        return inner.preferenceValue(name, owner);
    }
    void setPreference(const std::optional<PreferenceValue>& value, std::string_view name,
                       std::string_view owner) override {
        EXPECT_EQ(owner, kPet);
        written.emplace_back(name);
        inner.setPreference(value, name, owner);
    }
    bool hasSecret(std::string_view, std::string_view) const override { return false; }
    std::optional<std::string> text(std::string_view name) const {
        const auto value = inner.preferenceValue(name, kPet);
        const auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
        return text ? std::optional<std::string>(*text) : std::nullopt;
    }
};

class PipLookSectionTest : public ::testing::Test {
protected:
    void store(std::string_view name, PreferenceValue value) { builtins.inner.setPreference(value, name, kPet); }

    CountingBuiltins builtins;
    LayoutStore layouts{std::nullopt, [] { return NotchLayout{}; }};
    PipLookSection section{builtins, layouts};
};

TEST_F(PipLookSectionTest, NothingStoredReadsAsThePlainGentlePipInWhite) {
    section.load();
    EXPECT_EQ(section.name(), "");
    EXPECT_EQ(section.persona().look, PipLook{});
    EXPECT_TRUE(section.isPlain());
    EXPECT_EQ(section.persona().voice, PipVoice::Gentle);
    EXPECT_EQ(section.selectedSwatch(), IconTint::White);
    EXPECT_FALSE(section.tint());
    EXPECT_EQ(section.previewLabel(), "Pip, shown in six moods");
    EXPECT_EQ(PipLookSection::voiceSample(section.persona().voice), "“All quiet” · “That went well!”");
    EXPECT_TRUE(builtins.written.empty());
}

TEST_F(PipLookSectionTest, StoredValuesReadOnceAndUnknownOnesFallBack) {
    struct Case {
        const char* hat;
        PreferenceValue voice;
        PipLook::Hat wantHat;
        PipVoice wantVoice;
    } cases[] = {
        {"crown", std::string("upbeat"), PipLook::Hat::Crown, PipVoice::Upbeat},
        {"sombrero", std::string("Upbeat"), PipLook::Hat::Nothing, PipVoice::Gentle},
        {"Crown", true, PipLook::Hat::Nothing, PipVoice::Gentle},
        {"headphones", std::string("deadpan"), PipLook::Hat::Headphones, PipVoice::Deadpan},
    };
    for (const Case& c : cases) {
        CountingBuiltins host;
        host.inner.setPreference(PreferenceValue{std::string(c.hat)}, "hat", kPet);
        host.inner.setPreference(c.voice, "voice", kPet);
        host.inner.setPreference(PreferenceValue{std::string("  Mochi ")}, "name", kPet);
        PipLookSection fresh(host, layouts);
        fresh.load();
        EXPECT_EQ(fresh.persona().look.hat, c.wantHat) << c.hat;
        EXPECT_EQ(fresh.persona().voice, c.wantVoice) << c.hat;
        EXPECT_EQ(fresh.name(), "  Mochi ");
        host.inner.setPreference(PreferenceValue{std::string("cat")}, "form", kPet);
        fresh.load();  // loaded once: a later change is not read again
        EXPECT_EQ(fresh.persona().look.form, PipLook::Form::Blob);
        EXPECT_TRUE(host.written.empty());
    }
}

TEST_F(PipLookSectionTest, TheNameIsStoredTrimmedAndShownAsTyped) {
    section.setName("ignored before load");
    EXPECT_TRUE(builtins.written.empty());
    section.load();
    section.setName("  Mochi\n");
    EXPECT_EQ(builtins.text("name"), "Mochi");
    EXPECT_EQ(section.previewLabel(), "  Mochi\n, shown in six moods");
    section.setName(" \t");
    EXPECT_FALSE(builtins.inner.preferenceValue("name", kPet));
    EXPECT_EQ(section.previewLabel(), " \t, shown in six moods");
    section.setName("");
    EXPECT_EQ(section.previewLabel(), "Pip, shown in six moods");
}

TEST_F(PipLookSectionTest, ATileWritesItsPartAndDressingWritesAllFive) {
    section.load();
    EXPECT_TRUE(section.choose("hat", "tophat"));
    EXPECT_EQ(builtins.written, std::vector<std::string>{"hat"});
    EXPECT_EQ(section.chosen("hat"), "tophat");
    EXPECT_FALSE(section.isPlain());
    EXPECT_FALSE(section.choose("hat", "sombrero"));
    EXPECT_FALSE(section.choose("shoes", "boots"));
    EXPECT_EQ(builtins.written.size(), 1u);

    builtins.written.clear();
    section.plain();
    EXPECT_EQ(builtins.written, (std::vector<std::string>{"form", "hat", "eyes", "neck", "pattern"}));
    EXPECT_EQ(builtins.text("hat"), "nothing");
    EXPECT_EQ(builtins.text("pattern"), "plain");

    builtins.written.clear();
    std::mt19937_64 random(7);
    section.surpriseMe(random);
    std::mt19937_64 again(7);
    EXPECT_EQ(section.persona().look, PipLook::random(again));
    EXPECT_EQ(builtins.written, (std::vector<std::string>{"form", "hat", "eyes", "neck", "pattern"}));
    EXPECT_EQ(builtins.text("form"), std::string(id(section.persona().look.form)));
}

TEST_F(PipLookSectionTest, TilesShowTheLookWithTheirPartAndListeningWearsHeadphones) {
    section.load();
    section.choose("form", "cat");
    EXPECT_EQ(section.tileSprite("hat", "crown"),
              (PipLook{PipLook::Form::Cat, PipLook::Hat::Crown}).spriteName("pip.calm"));
    EXPECT_EQ(section.tileSprite("form", "blob"), "pip.calm");
    section.choose("form", "blob");
    section.choose("hat", "crown");
    const std::string listening = section.persona().icon(PipMood::Listening);
    EXPECT_NE(listening.find("headphones"), std::string::npos) << listening;
}

TEST_F(PipLookSectionTest, TheVoiceIsWrittenAtOnce) {
    section.setVoice(PipVoice::Deadpan);
    EXPECT_EQ(builtins.text("voice"), "deadpan");
    EXPECT_EQ(PipLookSection::voiceSample(PipVoice::Deadpan), "“Nothing’s on fire” · “It worked. Noted.”");
    EXPECT_EQ(PipLookSection::voiceSample(PipVoice::Upbeat), "“All good here!” · “Nailed it!”");
}

TEST_F(PipLookSectionTest, ColoursEditThePetsAppearance) {
    struct Case {
        std::optional<VeskAppearance> before;
        IconTint picked;
        std::optional<VeskAppearance> after;
    } cases[] = {
        {std::nullopt, IconTint::Pink, VeskAppearance{IconTint::Pink, std::nullopt, true}},
        {std::nullopt, IconTint::White, std::nullopt},
        {VeskAppearance{IconTint::Blue, std::nullopt, true}, IconTint::White, std::nullopt},
        {VeskAppearance{IconTint::Blue, "Mochi", true}, IconTint::White, VeskAppearance{std::nullopt, "Mochi", true}},
        {VeskAppearance{IconTint::Blue, std::nullopt, false}, IconTint::White,
         VeskAppearance{std::nullopt, std::nullopt, false}},
        {VeskAppearance{std::nullopt, "Mochi", false}, IconTint::Teal, VeskAppearance{IconTint::Teal, "Mochi", false}},
    };
    for (const Case& c : cases) {
        NotchLayout layout;
        if (c.before) layout.appearance["builtin.pip"] = *c.before;
        layout.appearance["builtin.clock"] = VeskAppearance{IconTint::Red, std::nullopt, true};
        layouts.setLayout(layout);
        section.pickTint(c.picked);
        const auto& appearance = layouts.layout().appearance;
        const auto found = appearance.find("builtin.pip");
        ASSERT_EQ(found != appearance.end(), c.after.has_value());
        if (c.after) {
            EXPECT_EQ(found->second, *c.after);
        }
        EXPECT_EQ(section.selectedSwatch(), c.after && c.after->tint ? *c.after->tint : IconTint::White);
        EXPECT_EQ(appearance.at("builtin.clock").tint, IconTint::Red);
    }
}

}  // namespace pip_look_section_test
}  // namespace nimbril::testing
