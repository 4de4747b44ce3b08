#pragma once

#include <functional>
#include <optional>

namespace nimbril {

// One colour taken from anywhere on the screen, in sRGB (components may lie outside 0…1).
struct SampledColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    friend bool operator==(const SampledColor&, const SampledColor&) = default;
};

// The desktop's screen colour picker: shown once for each pick, it answers one colour, or none
// when the person cancels. Where the desktop has none, the colour field offers no eyedropper.
class ScreenColorSampler {
public:
    using Picked = std::function<void(std::optional<SampledColor>)>;

    virtual ~ScreenColorSampler() = default;
    virtual bool isAvailable() const = 0;
    // `done` is called exactly once, on the caller's thread.
    virtual void pick(Picked done) = 0;
};

}  // namespace nimbril
