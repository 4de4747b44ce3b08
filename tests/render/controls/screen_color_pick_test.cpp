#include "app/render/controls/screen_color_pick.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/platform/screen_color/fake_screen_color_sampler.h"
#include "app/tools/controls/color_picks.h"

namespace nimbril::testing {
namespace screen_color_pick_test {

// Keeps the pick open until the test answers it, as the desktop's picker does.
class WaitingSampler final : public ScreenColorSampler {
public:
    bool isAvailable() const override { return true; }
    void pick(Picked done) override { waiting.push_back(std::move(done)); }
    std::vector<Picked> waiting;
};

class ScreenColorPickTest : public ::testing::Test {
protected:
    ScreenColorPick::Hooks hooks() {
        return {[this](bool aside) { events.push_back(aside ? "aside" : "back"); },
                [this] { events.push_back("take"); }, [this] { events.push_back("release"); }};
    }

    FakeScreenColorSampler sampler;
    ColorPicks picks;
    std::vector<std::string> events;
    std::optional<std::string> text;
};

TEST_F(ScreenColorPickTest, ATakenColourBecomesTheTextAndTheNewestPick) {
    struct Case {
        SampledColor color;
        std::string text;
    };
    const Case cases[] = {
        {{1, 0, 0, 1}, "#FF0000"},
        {{0.2 + 1.0 / 600, 0.4, 0.6, 1}, "#336699"},
        {{1.01, 0, 0, 1}, ColorPicks::pickText({1.01, 0, 0, 1})},
    };
    for (const Case& c : cases) {
        events.clear();
        sampler.answer = c.color;
        ScreenColorPick pick(&sampler, picks, hooks());
        ASSERT_TRUE(pick.canPick());
        EXPECT_TRUE(pick.pick([this](const std::string& t) { text = t; }));
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(picks.recent().front(), c.text);
        EXPECT_EQ(events, (std::vector<std::string>{"take", "aside", "back", "release"})) << c.text;
    }
    EXPECT_TRUE(cases[2].text.starts_with("color(display-p3")) << cases[2].text;
}

TEST_F(ScreenColorPickTest, ACancelledPickChangesNothingAndTheNotchReturns) {
    picks.replace({"#112233"});
    sampler.answer = std::nullopt;
    ScreenColorPick pick(&sampler, picks, hooks());
    EXPECT_TRUE(pick.pick([this](const std::string& t) { text = t; }));
    EXPECT_EQ(sampler.picks, 1);
    EXPECT_FALSE(text);
    EXPECT_EQ(picks.recent(), std::vector<std::string>{"#112233"});
    EXPECT_EQ(events, (std::vector<std::string>{"take", "aside", "back", "release"}));
    EXPECT_FALSE(pick.isPicking());
}

TEST_F(ScreenColorPickTest, WithoutAPickerThereIsNoEyedropper) {
    sampler.available = false;
    for (ScreenColorSampler* port :
         {static_cast<ScreenColorSampler*>(&sampler), static_cast<ScreenColorSampler*>(nullptr)}) {
        ScreenColorPick pick(port, picks, hooks());
        EXPECT_FALSE(pick.canPick());
        EXPECT_FALSE(pick.pick([this](const std::string& t) { text = t; }));
    }
    EXPECT_EQ(sampler.picks, 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(ScreenColorPickTest, OnePickAtATimeAndALateAnswerAfterTheOwnerIsGoneChangesNothing) {
    WaitingSampler waiting;
    {
        ScreenColorPick pick(&waiting, picks, hooks());
        EXPECT_TRUE(pick.pick([this](const std::string& t) { text = t; }));
        EXPECT_TRUE(pick.isPicking());
        EXPECT_FALSE(pick.pick([this](const std::string& t) { text = t; })) << "a second click while the picker is up";
        ASSERT_EQ(waiting.waiting.size(), 1u);
        EXPECT_EQ(events, (std::vector<std::string>{"take", "aside"}));
        waiting.waiting.front()(SampledColor{0, 0, 1, 1});
        EXPECT_EQ(text, "#0000FF");
        EXPECT_TRUE(pick.pick({}));
    }
    text.reset();
    waiting.waiting.back()(SampledColor{0, 1, 0, 1});
    EXPECT_FALSE(text);
    EXPECT_EQ(picks.recent(), std::vector<std::string>{"#0000FF"});
}

}  // namespace screen_color_pick_test
}  // namespace nimbril::testing
