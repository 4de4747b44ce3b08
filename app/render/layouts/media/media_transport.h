#pragma once

#include <optional>
#include <string>

#include "app/model/vesk_action.h"

namespace nimbril::MediaTransport {

// The gap between two transport buttons: the given spacing, else 1.3 × the symbol size.
double gap(double size, std::optional<double> spacing);

// How one action is drawn as a transport button at symbol size `size`.
struct Button {
    std::string symbol;  // the action's icon, else "circle"
    double symbolSize;   // 1.25 × size for a primary action, else size
    double frame;        // the square that takes the press: 1.9 × size for every role
    bool isPrimary;      // drawn in the primary colour, the others in the secondary

    bool operator==(const Button&) const = default;
};
Button button(const VeskAction& action, double size);

}  // namespace nimbril::MediaTransport
