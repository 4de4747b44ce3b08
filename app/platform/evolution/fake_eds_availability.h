#pragma once

#include "app/platform/evolution/eds_availability.h"

namespace nimbril {

// A data server that is there or not as the test says, and appears when told.
class FakeEdsAvailability final : public EdsAvailability {
public:
    explicit FakeEdsAvailability(bool present) : present(present) {}

    bool canAnswer() const override {
        ++asked;
        return present;
    }
    // The data server starts: from now on it can answer, and the subscribers hear of it.
    void appear() {
        present = true;
        changed();
    }

    bool present;
    mutable int asked = 0;  // how often canAnswer was called
};

}  // namespace nimbril
