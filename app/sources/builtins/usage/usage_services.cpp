#include "app/sources/builtins/usage/usage_services.h"

#include "app/base/ascii.h"
#include "app/base/text_trim.h"
#include "app/platform/defaults/defaults_store.h"
#include "app/platform/network/service_address.h"
#include "app/sources/builtins/usage/api_spend.h"

#include <algorithm>
#include <optional>

namespace nimbril {
namespace {

// The readers append their paths to these, so a setting's closing "/" is dropped.
std::string address(const DefaultsStore* settings, std::string_view key, std::string_view fallback) {
    std::string chosen = serviceAddress(settings ? settings->stringValue(key) : std::nullopt, fallback);
    while (chosen.size() > 1 && chosen.back() == '/') chosen.pop_back();
    return chosen;
}

// A bare host name, as it appears inside the keys of Grok's sign-in file.
std::string hostName(const DefaultsStore* settings, std::string_view key, std::string_view fallback) {
    const auto setting = settings ? settings->stringValue(key) : std::nullopt;
    if (!setting) return std::string(fallback);
    const std::string host = asciiLowercased(trimmedAsciiSpace(*setting));
    const bool plain = !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
    });
    return plain ? host : std::string(fallback);
}

// A SHA-256 digest in hex; anything else counts as none.
std::string digest(const DefaultsStore* settings, std::string_view key) {
    const auto setting = settings ? settings->stringValue(key) : std::nullopt;
    if (!setting) return {};
    const std::string hex = asciiLowercased(trimmedAsciiSpace(*setting));
    const bool valid = hex.size() == 64 && std::all_of(hex.begin(), hex.end(), [](char c) {
                           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
                       });
    return valid ? hex : std::string();
}

}  // namespace

UsageServices UsageServices::from(const DefaultsStore* settings) {
    UsageServices services;
    RemoteUsage::Hosts& hosts = services.hosts;
    hosts.cursorWeb = address(settings, kCursorWebKey, hosts.cursorWeb);
    hosts.githubAPI = address(settings, kGitHubAPIKey, hosts.githubAPI);
    hosts.grokAPI = address(settings, kGrokAPIKey, hosts.grokAPI);
    hosts.grokSignInHost = hostName(settings, kGrokSignInHostKey, hosts.grokSignInHost);
    services.apiAddresses[SpendProvider::openai] = address(settings, kOpenAIAPIKey, APISpend::kOpenAIAddress);
    services.apiAddresses[SpendProvider::anthropic] = address(settings, kAnthropicAPIKey, APISpend::kAnthropicAddress);
    services.pages.openAIPlatform = address(settings, kOpenAICostsKey, services.pages.openAIPlatform);
    services.pages.anthropicConsole = address(settings, kAnthropicCostsKey, services.pages.anthropicConsole);
    UsageHosts& pages = services.pages;
    pages.claudeApp = address(settings, kClaudeAppKey, pages.claudeApp);
    pages.claudeProduct = address(settings, kClaudeSiteKey, pages.claudeProduct);
    pages.chatApp = address(settings, kChatGPTKey, pages.chatApp);
    pages.openAIDevelopers = address(settings, kOpenAIDevelopersKey, pages.openAIDevelopers);
    pages.cursorSite = address(settings, kCursorSiteKey, pages.cursorSite);
    pages.codeHost = address(settings, kGitHubKey, pages.codeHost);
    pages.codeHostCLI = address(settings, kGitHubCLIKey, pages.codeHostCLI);
    pages.grokApp = address(settings, kGrokAppKey, pages.grokApp);
    pages.grokCompany = address(settings, kXAIKey, pages.grokCompany);
    // The installer's address is the script's own, taken whole.
    services.installer.endpoint = serviceAddress(settings ? settings->stringValue(kClaudeInstallerKey) : std::nullopt,
                                                 services.installer.endpoint);
    services.installer.digest = digest(settings, kClaudeInstallerDigestKey);
    return services;
}

}  // namespace nimbril
