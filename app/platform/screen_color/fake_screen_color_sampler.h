#pragma once

#include <optional>

#include "app/platform/screen_color/screen_color_sampler.h"

namespace nimbril {

// Answers every pick with the scripted colour (none: a cancelled pick) and counts the picks.
class FakeScreenColorSampler final : public ScreenColorSampler {
public:
    bool isAvailable() const override { return available; }
    void pick(Picked done) override {
        ++picks;
        done(answer);
    }

    bool available = true;
    std::optional<SampledColor> answer;
    int picks = 0;
};

}  // namespace nimbril
