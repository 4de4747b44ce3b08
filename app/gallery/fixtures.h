#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/model/store/vesk_source.h"
#include "app/model/vesk_payload.h"

namespace nimbril {

// Sample cards with fixed, realistic content for still pictures and the demonstration source.
// Every time is placed relative to `now`, so a picture drawn at any moment looks the same.
namespace Fixtures {

VeskPayload revenue(double value, std::optional<std::vector<double>> series, double now);
VeskPayload agent(VeskState state, const std::string& key, std::optional<std::string> subtitle, double minutesAgo,
                  double now);
VeskPayload meeting(double minutes, double now);
VeskPayload deploy(std::optional<double> fraction, VeskState state, double now);
VeskPayload latency(double now);
VeskPayload priceAlert(double now);
VeskPayload btc(double now);
VeskPayload workflows(double now);
VeskPayload match(double now);

// One card of each common layout with its source: session, stat, progress, list, score and
// countdown, in that order.
std::vector<std::pair<VeskPayload, VeskSource>> everyLayout(double now);

}  // namespace Fixtures
}  // namespace nimbril
