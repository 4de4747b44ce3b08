#pragma once

#include <map>
#include <string>
#include <string_view>

#include "app/sources/builtins/usage/claude_install_script.h"
#include "app/sources/builtins/usage/remote_usage.h"
#include "app/sources/builtins/usage/spend_reading.h"
#include "app/sources/builtins/usage/usage_card_settings.h"

namespace nimbril {

class DefaultsStore;

// Where the usage cards reach the providers, from the application's settings: each address is
// the setting when that is a service address (https, or http to this computer), else the public
// service; the paths stay the readers' own. The installer's digest has no default: without one
// nothing is installed.
struct UsageServices {
    // The readers' hosts, and the name Grok's sign-in file keys its tokens by.
    RemoteUsage::Hosts hosts;
    static constexpr std::string_view kCursorWebKey = "settings.cursorWebBase";
    static constexpr std::string_view kGitHubAPIKey = "settings.gitHubAPIBase";
    static constexpr std::string_view kGrokAPIKey = "settings.grokAPIBase";
    static constexpr std::string_view kGrokSignInHostKey = "settings.grokSignInHost";

    // The spend watcher's API hosts, and the cost pages its cards link to.
    std::map<SpendProvider, std::string> apiAddresses;
    UsageHosts pages;
    static constexpr std::string_view kOpenAIAPIKey = "settings.openAIAPIBase";
    static constexpr std::string_view kAnthropicAPIKey = "settings.anthropicAPIBase";
    static constexpr std::string_view kOpenAICostsKey = "settings.openAICostsBase";
    static constexpr std::string_view kAnthropicCostsKey = "settings.anthropicCostsBase";
    // The pages the plan cards link to (usage, plans, downloads), settings as the cost pages are.
    static constexpr std::string_view kClaudeAppKey = "settings.claudeAppBase";
    static constexpr std::string_view kClaudeSiteKey = "settings.claudeSiteBase";
    static constexpr std::string_view kChatGPTKey = "settings.chatGPTBase";
    static constexpr std::string_view kOpenAIDevelopersKey = "settings.openAIDevelopersBase";
    static constexpr std::string_view kCursorSiteKey = "settings.cursorSiteBase";
    static constexpr std::string_view kGitHubKey = "settings.gitHubBase";
    static constexpr std::string_view kGitHubCLIKey = "settings.gitHubCLIBase";
    static constexpr std::string_view kGrokAppKey = "settings.grokAppBase";
    static constexpr std::string_view kXAIKey = "settings.xAIBase";

    // Claude Code's install script and its SHA-256.
    ClaudeInstaller installer;
    static constexpr std::string_view kClaudeInstallerKey = "settings.claudeInstallerURL";
    static constexpr std::string_view kClaudeInstallerDigestKey = "settings.claudeInstallerSHA256";

    // Null settings give every public service.
    static UsageServices from(const DefaultsStore* settings);
};

}  // namespace nimbril
