#pragma once

#include <functional>

namespace nimbril {

// What goes around a desktop dialog or picker opened from the notch: the application holds its
// activation and the notch steps aside until it answers.
struct ModalHooks {
    std::function<void(bool aside)> stepAside;
    std::function<void()> takeActivation;
    std::function<void()> releaseActivation;

    void begin() const {
        if (takeActivation) takeActivation();
        if (stepAside) stepAside(true);
    }
    void end() const {
        if (stepAside) stepAside(false);
        if (releaseActivation) releaseActivation();
    }
};

}  // namespace nimbril
