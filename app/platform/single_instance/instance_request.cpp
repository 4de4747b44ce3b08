#include "app/platform/single_instance/instance_request.h"

#include <cctype>

#include "app/base/file_url.h"

namespace nimbril {
namespace {

constexpr std::string_view kReopen = "reopen";
constexpr std::string_view kUrl = "url ";
constexpr std::string_view kFile = "file ";
constexpr std::string_view kEnd = "end";

// "scheme:" with a scheme of a letter then letters, digits, "+", "-" or ".".
bool hasScheme(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    if (!std::isalpha(static_cast<unsigned char>(text[0]))) return false;
    for (std::size_t i = 1; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

}  // namespace

std::vector<InstanceRequest> instanceRequests(const std::vector<std::string>& arguments) {
    std::vector<InstanceRequest> requests;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--profile") {
            ++i;
            continue;
        }
        if (argument.empty() || argument.rfind("--", 0) == 0) continue;
        if (argument.rfind("file:", 0) == 0) {
            if (auto path = localPathOf(argument)) requests.push_back({InstanceRequest::Kind::file, path->string()});
        } else if (hasScheme(argument)) {
            requests.push_back({InstanceRequest::Kind::url, argument});
        } else {
            std::error_code ignored;
            requests.push_back({InstanceRequest::Kind::file,
                                std::filesystem::absolute(argument, ignored).lexically_normal().string()});
        }
    }
    if (requests.empty()) requests.push_back({InstanceRequest::Kind::reopen, {}});
    return requests;
}

std::string encodeInstanceRequests(const std::vector<InstanceRequest>& requests) {
    std::string text;
    for (const InstanceRequest& request : requests) {
        if (request.value.find_first_of("\r\n") != std::string::npos) continue;
        switch (request.kind) {
            case InstanceRequest::Kind::reopen:
                text += kReopen;
                break;
            case InstanceRequest::Kind::url:
                text += std::string(kUrl) + request.value;
                break;
            case InstanceRequest::Kind::file:
                text += std::string(kFile) + request.value;
                break;
        }
        text += '\n';
    }
    return text + std::string(kEnd) + '\n';
}

std::vector<InstanceRequest> decodeInstanceRequests(std::string_view text) {
    std::vector<InstanceRequest> requests;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // A line without its break was cut off on the way.
        if (end == std::string_view::npos) break;
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (line == kEnd) break;
        if (line == kReopen)
            requests.push_back({InstanceRequest::Kind::reopen, {}});
        else if (line.rfind(kUrl, 0) == 0 && line.size() > kUrl.size())
            requests.push_back({InstanceRequest::Kind::url, std::string(line.substr(kUrl.size()))});
        else if (line.rfind(kFile, 0) == 0 && line.size() > kFile.size())
            requests.push_back({InstanceRequest::Kind::file, std::string(line.substr(kFile.size()))});
    }
    return requests;
}

bool isWholeInstanceMessage(std::string_view text) {
    const std::string endLine = std::string(kEnd) + '\n';
    return text.starts_with(endLine) || text.find('\n' + endLine) != std::string_view::npos;
}

bool isRuntimeFolder(const std::optional<std::string>& runtimeFolder) {
    return runtimeFolder && !runtimeFolder->empty() && runtimeFolder->front() == '/';
}

std::filesystem::path instanceSocketPath(const std::optional<std::string>& runtimeFolder, unsigned userID,
                                         const std::optional<std::string>& profile) {
    const std::string name = "nimbril" + (profile ? "-" + *profile : std::string()) + ".socket";
    if (isRuntimeFolder(runtimeFolder)) return std::filesystem::path(*runtimeFolder) / name;
    return std::filesystem::temp_directory_path() / ("nimbril-" + std::to_string(userID)) / name;
}

}  // namespace nimbril
