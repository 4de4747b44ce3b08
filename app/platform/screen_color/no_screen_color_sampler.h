#pragma once

#include "app/platform/screen_color/screen_color_sampler.h"

namespace nimbril {

// A desktop without a screen colour picker: not available, and a pick answers none at once.
class NoScreenColorSampler final : public ScreenColorSampler {
public:
    bool isAvailable() const override { return false; }
    void pick(Picked done) override {
        if (done) done(std::nullopt);
    }
};

}  // namespace nimbril
