#pragma once

#include "app/notch/notch_hint.h"

#include <memory>
#include <string>
#include <vector>

namespace nimbril::testing {

struct Shown {
    HintLabel label;
    Rect frame;
    bool fadeIn;
    std::vector<std::string> events;  // "fade 0.3", "out"
};

class FakeHintWindows final : public HintWindows {
public:
    bool reduce = false;
    // A screen locker covers the screen: nothing shows.
    bool covered = false;
    std::vector<Shown> shown;
    std::vector<std::string> announced;

    Size fittingSize(const HintLabel& label) const override { return {label.detail ? 300.0 : 200.0, 40}; }
    std::unique_ptr<HintWindow> show(const HintLabel& label, const Rect& frame, bool fadeIn) override {
        if (covered) return nullptr;
        shown.push_back({label, frame, fadeIn, {}});
        return std::make_unique<Window>(*this, shown.size() - 1);
    }
    bool reducesMotion() const override { return reduce; }
    void announce(const std::string& text) override { announced.push_back(text); }

private:
    struct Window final : HintWindow {
        Window(FakeHintWindows& owner, std::size_t index) : owner(owner), index(index) {}
        void fadeOut(double seconds) override {
            owner.shown[index].events.push_back("fade " + std::to_string(seconds));
        }
        void orderOut() override { owner.shown[index].events.push_back("out"); }
        FakeHintWindows& owner;
        std::size_t index;
    };
};

}  // namespace nimbril::testing
