#pragma once

#include <optional>

#include "app/sources/builtins/usage/spend_reading.h"
#include "app/sources/builtins/usage/usage_card_settings.h"
#include "app/sources/vesk_draft.h"

namespace nimbril::UsagePayloads {

// The spend card of a reading: this month's spend as a stat, or against the monthly budget in
// US dollars as a meter when one above zero is set.
VeskDraft spend(const SpendReading& reading, std::optional<double> budget, double now,
                const UsageCardSettings& settings = {});
VeskDraft spendLoading(SpendProvider provider, const UsageCardSettings& settings = {});
VeskDraft spendUnauthorized(SpendProvider provider);
VeskDraft spendUnreachable(SpendProvider provider);

}  // namespace nimbril::UsagePayloads
