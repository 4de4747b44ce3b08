#include "app/app/refused_request.h"

#include <filesystem>

#include "app/base/ascii.h"
#include "app/base/terminal_text.h"
#include "app/shell/url_command.h"

namespace nimbril {

std::string refusedRequestLine(const InstanceRequest& request, bool alreadyRunning) {
    const std::string who = alreadyRunning ? "Nimbril is already running and" : "Nimbril";
    const std::string shown = escapedForTerminal(request.value);
    if (request.kind == InstanceRequest::Kind::url) {
        if (const auto pane = unknownSettingsPane(request.value))
            return who + " has no settings pane " + escapedForTerminal(*pane) + " in " + shown +
                   ", so it opened General. " + std::string(kSettingsLinkPanes) + ".";
        return who + " does not take the link " + shown + " (see 'nimbril --help').";
    }
    const bool package = asciiLowercased(std::filesystem::path(request.value).extension().string()) == ".nimbril";
    return who + " does not open " + shown +
           (package ? ": it opens one package at a time." : ": it opens .nimbril packages.");
}

}  // namespace nimbril
