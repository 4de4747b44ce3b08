#include "app/app/unbound_shell_ports.h"

#include <string>

#include "app/platform/log.h"

namespace nimbril {
namespace {

constexpr std::string_view kLogCategory = "app.nimbril.mac.app";

}  // namespace

void UnboundSettingsWindow::show(const SettingsRequest& request) {
    logInfo(kLogCategory, "Settings pane " + std::string(name(request.pane)) +
                              " asked for, but there is no settings window in this build");
}

std::size_t UnboundAlertPresenter::present(const ShellAlert& alert) {
    // Only the heading: the explanation may quote a card's title.
    logInfo(kLogCategory, "Alert \"" + alert.message + "\" not shown: there are no alerts in this build");
    return 0;
}

}  // namespace nimbril
