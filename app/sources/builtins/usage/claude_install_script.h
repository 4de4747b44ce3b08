#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace nimbril {

class HttpClient;

// Where Claude Code's published install script is fetched from and the SHA-256 it must have;
// both settings. Without a digest nothing is installed.
struct ClaudeInstaller {
    std::string endpoint = "https://claude.ai/install.sh";
    std::string digest;  // lower- or upper-case hex
};

// Downloads the script into a new private folder and hands over its path only when its digest
// matches; none otherwise (no digest, an address that is not a service address, a failed
// download, another digest).
void fetchInstallScript(HttpClient& web, const ClaudeInstaller& installer,
                        std::function<void(std::optional<std::filesystem::path>)> done);

}  // namespace nimbril
