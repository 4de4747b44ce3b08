#pragma once

#include "app/design/tone.h"
#include "app/model/meter_content.h"
#include "app/model/store/vesk.h"

namespace nimbril::MeterStyle {

// The colour role of a meter: neutral on a dimmed card; for a `headline` meter (one that stands
// for the whole card) attention warns and failure is critical; else the producer's level, else
// warning from 0.8 and critical from 0.95 of the raw fraction.
Tone tone(const Meter& meter, const Vesk& vesk, bool headline);

// The share a bar or ring draws: the fraction kept to 0...1, nothing for a fraction that is
// not a number.
double drawnFraction(double fraction);

}  // namespace nimbril::MeterStyle
