#include <gtest/gtest.h>

#include "app/app/render_switches.h"

namespace nimbril {
namespace render_switches_test {

using Mode = RenderRequest::Mode;

RenderRequest gallery(std::string folder, std::optional<std::string> filter = std::nullopt) {
    RenderRequest request{.mode = Mode::gallery, .folder = std::move(folder)};
    request.filter = std::move(filter);
    return request;
}

RenderRequest payloads(std::string input, std::string folder, std::optional<std::string> title = std::nullopt,
                       std::optional<std::string> color = std::nullopt) {
    RenderRequest request{.mode = Mode::payloads, .folder = std::move(folder)};
    request.input = std::move(input);
    request.sourceTitle = std::move(title);
    request.color = std::move(color);
    return request;
}

// "--render-payloads" with one value after it is passed over; the onboarding's values run on.
RenderRequest onboardingAfterPayloads() {
    RenderRequest request{.mode = Mode::onboarding, .folder = "--render-payloads"};
    request.wallpaper = "in.json";
    return request;
}

TEST(RenderSwitches, TheFirstSwitchOfTheFixedOrderWinsWhereverItStands) {
    RenderRequest onboarding{.mode = Mode::onboarding, .folder = "onboarding-gallery"};
    RenderRequest onboardingWithValues{.mode = Mode::onboarding, .folder = "o"};
    onboardingWithValues.filter = "F3";
    struct Case {
        std::vector<std::string> arguments;
        std::optional<RenderRequest> request;
    };
    const std::vector<Case> cases = {
        {{}, std::nullopt},
        {{"--demo", "--expanded"}, std::nullopt},
        {{"--render-gallery"}, gallery("gallery")},
        {{"--render-gallery", "out"}, gallery("out")},
        {{"--render-gallery", "out", "peek", "extra"}, gallery("out", "peek")},
        {{"--render-gallery", "--x"}, gallery("--x")},
        {{"--render-gallery", "out", ""}, gallery("out", "")},
        {{"--render-settings", "s", "--render-gallery", "g"}, gallery("g")},
        {{"--render-payloads", "in.json", "out", "--render-gallery"}, gallery("gallery")},
        {{"--render-gallery", "first", "--render-gallery", "second"}, gallery("first", "--render-gallery")},
        {{"--render-payloads", "in.json", "out"}, payloads("in.json", "out")},
        {{"--render-payloads", "in.json", "out", "", "Teal"}, payloads("in.json", "out", std::nullopt, "Teal")},
        {{"--render-payloads", "in.json", "out", "Title", ""}, payloads("in.json", "out", "Title", "")},
        {{"--render-payloads", "a", "b", "--render-payloads", "c", "d"}, payloads("a", "b", "--render-payloads", "c")},
        // With fewer than two values the switch is passed over.
        {{"--render-payloads", "in.json"}, std::nullopt},
        {{"--render-payloads", "in.json", "--render-onboarding"}, payloads("in.json", "--render-onboarding")},
        {{"--render-onboarding", "--render-payloads", "in.json"}, onboardingAfterPayloads()},
        {{"--render-onboarding", "o", "", "F3"}, onboardingWithValues},
        {{"--render-settings"}, RenderRequest{.mode = Mode::settings, .folder = "settings-gallery"}},
        {{"--render-settings", "s", "--render-onboarding"}, onboarding},
        {{"--Render-Gallery"}, std::nullopt},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const auto& argument : c.arguments) line += argument + " ";
        EXPECT_EQ(renderRequest(c.arguments), c.request) << line;
    }
}

}  // namespace render_switches_test
}  // namespace nimbril
