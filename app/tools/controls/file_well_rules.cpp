#include "app/tools/controls/file_well_rules.h"

#include <algorithm>

#include "app/base/file_url.h"
#include "app/tools/tool_registry.h"

namespace nimbril::FileWellRules {

std::vector<std::string> adding(const std::vector<std::string>& urls, std::vector<std::string> current) {
    for (const auto& url : urls) {
        if (std::find(current.begin(), current.end(), url) == current.end()) {
            current.push_back(url);
        }
    }
    return current;
}

std::vector<std::string> moving(std::vector<std::string> urls, std::int64_t index, std::int64_t offset) {
    const auto size = static_cast<std::int64_t>(urls.size());
    const std::int64_t target = index + offset;
    if (index >= 0 && index < size && target >= 0 && target < size) {
        std::swap(urls[static_cast<std::size_t>(index)], urls[static_cast<std::size_t>(target)]);
    }
    return urls;
}

std::vector<std::string> removing(std::vector<std::string> urls, std::int64_t index) {
    if (index >= 0 && index < static_cast<std::int64_t>(urls.size())) {
        urls.erase(urls.begin() + index);
    }
    return urls;
}

DropOutcome drop(const std::vector<std::string>& dropped, const std::vector<std::string>& types, bool multiple,
                 const std::vector<std::string>& current) {
    std::vector<std::string> kept;
    for (const auto& url : dropped) {
        if (ToolRegistry::accepts(types, {url}, 1)) {
            kept.push_back(url);
        }
    }
    if (kept.empty()) {
        return {current, false};
    }
    if (multiple) {
        return {adding(kept, current), true};
    }
    return {{kept.front()}, true};
}

std::vector<std::string> chosen(const std::vector<std::string>& chosen, bool multiple,
                                const std::vector<std::string>& current) {
    if (chosen.empty()) {
        return current;
    }
    return multiple ? adding(chosen, current) : std::vector<std::string>{chosen.front()};
}

std::string emptyPrompt(bool multiple, const std::optional<std::string>& placeholder) {
    if (placeholder) {
        return *placeholder;
    }
    return multiple ? "Drop files, or" : "Drop a file, or";
}

std::string refusal(const std::vector<std::string>& refused) {
    if (refused.size() == 1) {
        return "\u201C" + fileName(refused.front()) + "\u201D isn\u2019t a file this takes";
    }
    return "None of those are files this takes";
}

std::size_t shownCount(std::size_t files) { return files <= 6 ? files : 5; }

std::size_t overflow(std::size_t files) { return files - shownCount(files); }

std::string fileName(const std::string& url) {
    const auto path = localPathOf(url);
    if (path) {
        return path->filename().string();
    }
    const auto slash = url.find_last_of('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

}  // namespace nimbril::FileWellRules
