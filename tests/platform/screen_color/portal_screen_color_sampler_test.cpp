#include "app/platform/screen_color/portal_screen_color_sampler.h"

#include <gtest/gtest.h>

#include "tests/support/qt_event_loop.h"
#include "tests/support/stand_in_services.h"

namespace nimbril::testing {
namespace portal_screen_color_sampler_test {

class PortalScreenColorSamplerTest : public StandInsTest {};

TEST_F(PortalScreenColorSamplerTest, APickAnswersTheColourAndACancelledOneNothing) {
    PortalScreenColorSampler sampler;
    EXPECT_TRUE(sampler.isAvailable());
    struct Case {
        const char* what;
        std::optional<SampledColor> color;
    };
    const Case cases[] = {{"picked", SampledColor{0.25, 0.5, 1.0, 1}}, {"cancelled", std::nullopt}};
    for (const Case& c : cases) {
        int answers = 0;
        std::optional<SampledColor> answer = SampledColor{9, 9, 9, 9};
        sampler.pick([&](std::optional<SampledColor> color) {
            ++answers;
            answer = color;
        });
        ASSERT_TRUE(runEvents(10, [&] { return answers > 0; })) << c.what;
        EXPECT_EQ(answer, c.color) << c.what;
        runEvents(0.2, [] { return false; });
        EXPECT_EQ(answers, 1) << c.what;
    }
}

}  // namespace portal_screen_color_sampler_test
}  // namespace nimbril::testing
