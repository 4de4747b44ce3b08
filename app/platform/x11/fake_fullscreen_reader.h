#pragma once

#include "app/platform/x11/fullscreen_reader.h"

namespace nimbril::testing {

// Answers the screens the test marks, among those it is asked about.
class FakeFullscreenReader final : public FullscreenReader {
public:
    std::set<std::uint32_t> fullScreenScreens(const std::vector<X11Screen>& screens) override {
        ++reads;
        std::set<std::uint32_t> answer;
        for (const auto& screen : screens)
            if (marked.count(screen.id)) answer.insert(screen.id);
        return answer;
    }
    std::set<std::uint32_t> marked;
    int reads = 0;
};

}  // namespace nimbril::testing
