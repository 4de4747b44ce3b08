#pragma once

#include "app/system/preference_definition.h"

namespace nimbril::OptionStepper {

// The value the minus button goes to: the largest multiple of its step below `value`, steps of
// 1 up to 10, 5 up to 60 and 15 above, never under `minimum`.
double minusTarget(double value, double minimum);
// Whether minus can still go down.
bool minusEnabled(double value, double minimum);
// The value the plus button goes to: the smallest multiple of its step above `value`, never
// under `minimum`.
double plusTarget(double value, double minimum);

// A number option whose default is at least 1 never goes below 1; any other stops at 0.
double minimum(const PreferenceDefinition& definition);

}  // namespace nimbril::OptionStepper
