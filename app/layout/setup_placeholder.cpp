#include "app/layout/arrangement.h"

namespace nimbril {
namespace {

// The earliest representable date of the card model's clocks, so a placeholder never looks
// newer than a real card (0001-01-01 in the Julian reckoning, as seconds since 1970).
constexpr double kDistantPast = -62135769600.0;

}  // namespace

VeskPtr setupPlaceholderVesk(const std::string& key, const VeskSource& source) {
    Vesk vesk;
    VeskPayload& payload = vesk.payload;
    payload.v = 1;
    payload.id = key;
    payload.seq = 0;
    payload.emittedAt = kDistantPast;
    payload.relay = VeskPayload::Relay::Allow;
    payload.state = VeskState::Idle;
    payload.title = source.title;
    payload.content = StatContent{TypedValue::text("Set up"), std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    payload.quiet = false;
    vesk.source = source;
    vesk.receivedAt = kDistantPast;
    vesk.stateChangedAt = kDistantPast;
    vesk.arrival = 0;
    return std::make_shared<const Vesk>(std::move(vesk));
}

}  // namespace nimbril
