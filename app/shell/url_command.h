#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/settings_window.h"

namespace nimbril {

// What a link of the application's own scheme asks for: "nimbril://settings/<pane>[/<id>]",
// "nimbril://toggle", "nimbril://onboarding" or "nimbril://github/installed".
struct UrlCommand {
    enum class Kind { settings, toggle, onboarding, gitHubInstalled };
    // The extension whose service finished installing when "github/installed" arrives.
    static constexpr std::string_view kGitHubExtension = "dev.nimbril.github";

    Kind kind = Kind::settings;
    // For settings: the pane (general when unnamed or unknown) and the extension to select.
    SettingsRequest settings;

    friend bool operator==(const UrlCommand&, const UrlCommand&) = default;
};

// The command of `text`; none for text that is no URL, another scheme (compared as written)
// or an unknown host or path. Other programs and web pages send these, so nothing is trusted.
std::optional<UrlCommand> parseUrlCommand(std::string_view text);

// The panes a settings link names, with the titles the window gives the two whose names differ.
inline constexpr std::string_view kSettingsLinkPanes =
    "Its panes are general, extensions (Vesks), agents, webhooks (Command Line), feedback and about";

// The first path component of a settings link that names no pane ("commandline" of
// "nimbril://settings/commandline"): the link opens General, and the person is told.
std::optional<std::string> unknownSettingsPane(std::string_view text);

// The first opened file with the suffix "nimbril" in any case; every other file is ignored.
std::optional<std::filesystem::path> firstPackage(const std::vector<std::filesystem::path>& files);

}  // namespace nimbril
