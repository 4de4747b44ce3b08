#pragma once

#include "app/platform/x11/focus_keeper.h"

#include <vector>

namespace nimbril::testing {

// Counts what it was asked.
class FakeFocusKeeper final : public FocusKeeper {
public:
    void take(std::uint32_t window) override { takenFor.push_back(window); }
    void handBack() override { ++handedBack; }
    std::vector<std::uint32_t> takenFor;
    int handedBack = 0;
};

}  // namespace nimbril::testing
