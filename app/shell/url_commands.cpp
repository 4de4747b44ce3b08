#include "app/shell/url_commands.h"

#include <utility>

#include "app/shell/settings_window.h"
#include "app/shell/url_command.h"

namespace nimbril {

bool UrlCommands::handleURL(std::string_view text) {
    const auto command = parseUrlCommand(text);
    if (!command) return false;
    switch (command->kind) {
        case UrlCommand::Kind::settings:
            m_settingsWindow.show(command->settings);
            break;
        case UrlCommand::Kind::toggle:
            runOrPark([this] { onToggleNotch(); });
            break;
        case UrlCommand::Kind::onboarding:
            onStartFirstRun();
            break;
        case UrlCommand::Kind::gitHubInstalled:
            onRunNow(std::string(UrlCommand::kGitHubExtension));
            break;
    }
    return true;
}

std::optional<std::filesystem::path> UrlCommands::openFiles(const std::vector<std::filesystem::path>& files) {
    const auto package = firstPackage(files);
    if (!package) return std::nullopt;
    runOrPark([this, file = *package] {
        onCollapseAll();
        m_settingsWindow.show({SettingsPane::extensions, std::nullopt, file, std::nullopt});
    });
    return package;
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
