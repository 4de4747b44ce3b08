#include "app/shell/url_command.h"

#include <algorithm>
#include <cctype>

#include "app/base/ascii.h"
#include "app/base/percent_decoding.h"

namespace nimbril {
namespace {

constexpr std::string_view kScheme = "nimbril";

// What a URL may not carry unescaped: spaces, controls, non-ASCII bytes and the characters a
// URL parser refuses.
bool isUrlText(std::string_view text) {
    constexpr std::string_view kRefused = "\"<>\\^`{|}";
    return !text.empty() && std::none_of(text.begin(), text.end(), [kRefused](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte >= 0x7f || kRefused.find(c) != std::string_view::npos;
    });
}

struct UrlParts {
    std::string host;
    std::string path;
};

// The host and path of a "nimbril://host/path?query#fragment" URL; none for anything else.
std::optional<UrlParts> nimbrilParts(std::string_view text) {
    if (!isUrlText(text)) return std::nullopt;
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || text.substr(0, colon) != kScheme) return std::nullopt;
    std::string_view rest = text.substr(colon + 1);
    rest = rest.substr(0, std::min(rest.find('#'), rest.size()));
    rest = rest.substr(0, std::min(rest.find('?'), rest.size()));
    if (rest.substr(0, 2) != "//") return std::nullopt;
    rest.remove_prefix(2);
    const std::size_t slash = std::min(rest.find('/'), rest.size());
    std::string_view authority = rest.substr(0, slash);
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    authority = authority.substr(0, std::min(authority.find(':'), authority.size()));
    const auto host = percentDecoded(authority);
    const auto path = percentDecoded(rest.substr(slash));
    if (!host || !path || host->empty()) return std::nullopt;
    return UrlParts{*host, *path};
}

std::vector<std::string> pathComponents(const std::string& path) {
    std::vector<std::string> components;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (end > start) components.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return components;
}

}  // namespace

std::optional<UrlCommand> parseUrlCommand(std::string_view text) {
    const auto parts = nimbrilParts(text);
    if (!parts) return std::nullopt;
    using Kind = UrlCommand::Kind;
    if (parts->host == "toggle") return UrlCommand{Kind::toggle, {}};
    if (parts->host == "onboarding") return UrlCommand{Kind::onboarding, {}};
    if (parts->host == "github") {
        if (parts->path != "/installed") return std::nullopt;
        return UrlCommand{Kind::gitHubInstalled, {}};
    }
    if (parts->host != "settings") return std::nullopt;
    const std::vector<std::string> components = pathComponents(parts->path);
    UrlCommand command{Kind::settings, {}};
    if (!components.empty()) command.settings.pane = settingsPaneNamed(components[0]).value_or(SettingsPane::general);
    if (command.settings.pane == SettingsPane::extensions && components.size() > 1)
        command.settings.extensionID = components[1];
    return command;
}

std::optional<std::string> unknownSettingsPane(std::string_view text) {
    const auto parts = nimbrilParts(text);
    if (!parts || parts->host != "settings") return std::nullopt;
    const std::vector<std::string> components = pathComponents(parts->path);
    if (components.empty() || settingsPaneNamed(components[0])) return std::nullopt;
    return components[0];
}

std::optional<std::filesystem::path> firstPackage(const std::vector<std::filesystem::path>& files) {
    for (const std::filesystem::path& file : files) {
        if (asciiLowercased(file.extension().string()) == ".nimbril") return file;
    }
    return std::nullopt;
}

}  // namespace nimbril
