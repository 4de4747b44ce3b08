#include "app/shell/url_commands.h"

#include <utility>

#include "app/shell/settings_window.h"
#include "app/shell/url_command.h"

namespace nimbril {

void UrlCommands::handleURL(std::string_view text) {
    const auto command = parseUrlCommand(text);
    if (!command) return;
    switch (command->kind) {
        case UrlCommand::Kind::settings:
            m_settingsWindow.show(command->settings);
            return;
        case UrlCommand::Kind::toggle:
            runOrPark([this] { toggleNotch(); });
            return;
        case UrlCommand::Kind::onboarding:
            startFirstRun();
            return;
        case UrlCommand::Kind::gitHubInstalled:
            runNow(std::string(UrlCommand::kGitHubExtension));
            return;
    }
}

void UrlCommands::openFiles(const std::vector<std::filesystem::path>& files) {
    const auto package = firstPackage(files);
    if (!package) return;
    runOrPark([this, file = *package] {
        collapseAll();
        m_settingsWindow.show({SettingsPane::extensions, std::nullopt, file, std::nullopt});
    });
}

void UrlCommands::notchStarted() {
    m_notchStarted = true;
    if (!m_pending) return;
    const std::function<void()> pending = std::exchange(m_pending, nullptr);
    pending();
}

void UrlCommands::runOrPark(std::function<void()> action) {
    if (m_notchStarted)
        action();
    else
        m_pending = std::move(action);
}

}  // namespace nimbril
