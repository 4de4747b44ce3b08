#include "app/sources/builtin_presses.h"

#include "app/platform/destinations/system_destinations.h"
#include "app/sources/source_context.h"

namespace nimbril::BuiltinPresses {

void battery(SourceContext& context, const std::string& actionID) {
    if (actionID == "settings" && context.destinations()) context.destinations()->open(SettingsPlaces::kPower);
}

}  // namespace nimbril::BuiltinPresses
