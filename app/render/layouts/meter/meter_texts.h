#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/design/meter_text.h"
#include "app/model/meter_content.h"
#include "app/model/store/vesk.h"

namespace nimbril::MeterText {

// A meter's share as the locale writes a whole percent, from the raw fraction: "125%", "0%"
// for anything that rounds to nothing.
std::string percent(double fraction, std::string_view locale = {});

// The few characters an ear has room for: "5h" for Session, "wk" for Week, "12d" for 12-day,
// a label of six characters or fewer as it is; none for anything longer.
std::optional<std::string> shortLabel(std::string_view label);

// The panel row's detail line: the first meter with its caption, then the other meters with
// their percents; none without meters, or for a single meter without a caption.
std::optional<std::string> summary(const MeterContent& content, const TextClock& clock);

// What the expanded view is spoken as: title, subtitle, each meter's use and caption, the
// age of a dimmed card, and the state's word.
std::string accessibilityLabel(const Vesk& vesk, const MeterContent& content, const TextClock& clock);

}  // namespace nimbril::MeterText
