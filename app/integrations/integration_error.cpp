#include "app/integrations/integration_error.h"

namespace nimbril {

std::string IntegrationError::description() const {
    const std::string name(agentInfo(agent).displayName);
    switch (kind) {
        case Kind::agentNotInstalled:
            return name + "\u2019s config directory wasn\u2019t found. Install " + name + " first.";
        case Kind::notYetAvailable:
            return name + " integration isn\u2019t available yet.";
        case Kind::malformedConfig:
            return text + " isn\u2019t valid JSON. Fix or remove it, then try connecting again.";
        case Kind::configChangedSincePreview:
            return text + " changed since you reviewed this connection. Review it again before connecting.";
        case Kind::cliNotFound:
            return "Couldn\u2019t find " + name +
                   "\u2019s command. Install it, or run the command shown in the review yourself.";
        case Kind::cliFailed:
            return text.empty() ? "The command didn\u2019t finish." : text;
        case Kind::helperScriptMissing:
            return "Nimbril\u2019s hook helper script is missing from the app\u2019s resources.";
        case Kind::other:
            return text;
    }
    return text;
}

}  // namespace nimbril
