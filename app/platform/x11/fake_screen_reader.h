#pragma once

#include "app/platform/x11/screen_reader.h"

namespace nimbril::testing {

// Answers whatever screens the test sets.
class FakeScreenReader final : public ScreenReader {
public:
    std::vector<X11Screen> readScreens() override {
        ++reads;
        return screens;
    }
    std::vector<X11Screen> screens;
    int reads = 0;
};

}  // namespace nimbril::testing
