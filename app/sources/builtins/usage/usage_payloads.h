#pragma once

#include <optional>
#include <string>

#include "app/sources/builtins/usage/sign_in_phase.h"
#include "app/sources/builtins/usage/usage_card_settings.h"
#include "app/sources/builtins/usage/usage_reading.h"
#include "app/sources/vesk_draft.h"

namespace nimbril::UsagePayloads {

// The plan-usage card of a reading, or the no-plan-limits card when it has nothing to meter.
VeskDraft reading(const UsageReading& reading, double now, const UsageCardSettings& settings = {});
VeskDraft loading(UsageProvider provider, const UsageCardSettings& settings = {});
VeskDraft signedOut(UsageProvider provider);
VeskDraft missingTool(UsageProvider provider, const UsageCardSettings& settings = {});
VeskDraft noPlanLimits(UsageProvider provider, const std::optional<std::string>& plan,
                       const UsageCardSettings& settings = {});
VeskDraft unreadable(UsageProvider provider);
VeskDraft noPlan(UsageProvider provider, const UsageCardSettings& settings = {});
VeskDraft signInToClaude();
VeskDraft signingIn(UsageProvider provider, const SignInPhase& phase);
std::string usagePage(UsageProvider provider, const UsageHosts& hosts = {});
// The subtitle of a card whose worst meter is at warning or critical.
std::string warning(const Meter& meter, double now, const UsageCardSettings& settings = {});

}  // namespace nimbril::UsagePayloads
