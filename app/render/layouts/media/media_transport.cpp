#include "app/render/layouts/media/media_transport.h"

namespace nimbril::MediaTransport {

namespace {

constexpr double kGapPerSize = 1.3;
constexpr double kPrimaryPerSize = 1.25;
constexpr double kFramePerSize = 1.9;

}  // namespace

double gap(double size, std::optional<double> spacing) { return spacing ? *spacing : kGapPerSize * size; }

Button button(const VeskAction& action, double size) {
    const bool primary = action.role == VeskAction::Role::Primary;
    const std::string symbol = action.icon && !action.icon->empty() ? *action.icon : "circle";
    return {symbol, primary ? kPrimaryPerSize * size : size, kFramePerSize * size, primary};
}

}  // namespace nimbril::MediaTransport
