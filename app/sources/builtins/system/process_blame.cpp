#include "app/sources/builtins/system/process_blame.h"

#include <algorithm>
#include <map>

#include "app/base/text_pieces.h"

namespace nimbril::ProcessBlame {

std::string appName(std::string_view path) {
    const auto components = nonEmptyPieces(path, '/');
    if (components.empty()) return std::string(path);
    constexpr std::string_view kBundle = ".app";
    for (const auto component : components)
        if (component.size() >= kBundle.size() && component.substr(component.size() - kBundle.size()) == kBundle)
            return std::string(component.substr(0, component.size() - kBundle.size()));
    return std::string(components.back());
}

std::vector<Entry> ranked(const std::vector<Entry>& entries) {
    std::map<std::string, double> sums;
    for (const auto& [name, value] : entries) sums[name] += value;
    std::vector<Entry> list(sums.begin(), sums.end());
    std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
        if (a.second != b.second) return a.second > b.second;
        return a.first < b.first;
    });
    return list;
}

std::optional<std::string> cpuLeader(const ProcessSnapshot& before, const ProcessSnapshot& after, double minimumShare) {
    if (before.empty()) return std::nullopt;
    std::vector<Entry> entries;
    for (const auto& [pid, usage] : after) {
        const auto earlier = before.find(pid);
        if (earlier == before.end() || usage.cpuNanoseconds < earlier->second.cpuNanoseconds) continue;
        entries.emplace_back(appName(usage.path),
                             static_cast<double>(usage.cpuNanoseconds - earlier->second.cpuNanoseconds));
    }
    const auto list = ranked(entries);
    if (list.empty()) return std::nullopt;
    double sum = 0;
    for (const auto& entry : list) sum += entry.second;
    if (sum > 0 && list.front().second / sum >= minimumShare) return list.front().first;
    return std::nullopt;
}

std::optional<std::string> memoryLeader(const ProcessSnapshot& snapshot) {
    std::vector<Entry> entries;
    for (const auto& [pid, usage] : snapshot) entries.emplace_back(appName(usage.path), double(usage.footprint));
    const auto list = ranked(entries);
    if (list.empty()) return std::nullopt;
    return list.front().first;
}

}  // namespace nimbril::ProcessBlame
