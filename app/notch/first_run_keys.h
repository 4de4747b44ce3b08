#pragma once

#include <string>

namespace nimbril {

// What the notch's keys do to the onboarding while it plays in the notch.
class FirstRunKeys {
public:
    virtual ~FirstRunKeys() = default;
    // The onboarding's stage is on screen.
    virtual bool hasStage() const = 0;
    // At the connect step, whose current pick asks for option values to be typed.
    virtual bool asksForOptionValues() const = 0;
    // Text typed for the connect card's field before that field has focus.
    virtual void appendToPendingEntry(const std::string& text) = 0;
    // The onboarding's continue action for the current step.
    virtual void advance() = 0;
};

}  // namespace nimbril
