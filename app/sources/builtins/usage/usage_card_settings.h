#pragma once

#include <optional>
#include <string>

namespace nimbril {

// The web addresses behind the usage cards' links; each is a setting, the providers' public
// sites by default. The paths and queries are fixed by the cards.
struct UsageHosts {
    std::string claudeApp = "https://claude.ai";
    std::string claudeProduct = "https://claude.com";
    std::string chatApp = "https://chatgpt.com";
    std::string openAIDevelopers = "https://developers.openai.com";
    std::string cursorSite = "https://cursor.com";
    std::string codeHost = "https://github.com";
    std::string codeHostCLI = "https://cli.github.com";
    std::string grokApp = "https://grok.com";
    std::string grokCompany = "https://x.ai";
    std::string anthropicConsole = "https://console.anthropic.com";
    std::string openAIPlatform = "https://platform.openai.com";
};

// What the usage and spend cards read besides their records: the locale and zone of their texts
// (empty and absent for the current ones) and the addresses they link to.
struct UsageCardSettings {
    std::string locale;
    std::optional<std::string> timeZone;
    UsageHosts hosts;
};

}  // namespace nimbril
