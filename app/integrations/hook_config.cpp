#include "app/integrations/hook_config.h"

#include "app/base/text_trim.h"

#include "app/integrations/toml_lines.h"

#include <functional>

namespace nimbril {

namespace {

const ConfigJson& hooksObject(const ConfigJson& root) {
    static const ConfigJson kEmpty = ConfigJson::object();
    auto hooks = root.find("hooks");
    return hooks != root.end() && hooks->is_object() ? *hooks : kEmpty;
}

bool containsEqual(const ConfigJson& array, const ConfigJson& expected) {
    for (const auto& element : array)
        if (configJsonEqual(element, expected)) return true;
    return false;
}

IntegrationStatus statusFrom(std::size_t own, std::size_t present, std::size_t tableSize) {
    if (own == 0) return IntegrationStatus::disconnected();
    if (own == tableSize && present == tableSize) return IntegrationStatus::connected();
    return IntegrationStatus::outdated();
}

// Counts the table's expected entries found under their events.
std::size_t presentCount(const ConfigJson& hooks, std::span<const HookRegistration> table,
                         const std::function<ConfigJson(const HookRegistration&)>& expected) {
    std::size_t present = 0;
    for (const HookRegistration& registration : table) {
        auto value = hooks.find(std::string(registration.event));
        if (value != hooks.end() && isArrayOfObjects(*value) && containsEqual(*value, expected(registration)))
            ++present;
    }
    return present;
}

// Drops the entries `isOwn` picks from every array of objects under "hooks", and the events
// left empty; other values stay as they are.
ConfigJson withoutOwn(const ConfigJson& root, const std::function<bool(const ConfigJson&)>& isOwn) {
    ConfigJson hooks = hooksObject(root);
    for (auto event = hooks.begin(); event != hooks.end();) {
        if (!isArrayOfObjects(*event)) {
            ++event;
            continue;
        }
        ConfigJson kept = ConfigJson::array();
        for (auto& entry : *event)
            if (!isOwn(entry)) kept.push_back(std::move(entry));
        if (kept.empty()) {
            event = hooks.erase(event);
        } else {
            *event = std::move(kept);
            ++event;
        }
    }
    return hooks;
}

void appendUnder(ConfigJson& hooks, std::string_view event, ConfigJson entry) {
    ConfigJson& slot = hooks[std::string(event)];
    if (!isArrayOfObjects(slot)) slot = ConfigJson::array();
    slot.push_back(std::move(entry));
}

void storeHooks(ConfigJson& root, ConfigJson hooks) {
    if (hooks.empty())
        root.erase("hooks");
    else
        root["hooks"] = std::move(hooks);
}

std::vector<std::string> splitAtLineFeeds(const std::string& text) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    std::size_t start = 0;
    while (true) {
        auto feed = text.find('\n', start);
        if (feed == std::string::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, feed - start));
        start = feed + 1;
    }
}

}  // namespace

IntegrationStatus hookGroupsStatus(const ConfigJson& root, const HookEntries& entries, Agent agent) {
    const ConfigJson& hooks = hooksObject(root);
    std::size_t own = 0;
    for (const auto& groups : hooks) {
        if (!isArrayOfObjects(groups)) continue;
        for (const auto& group : groups) {
            auto inner = group.find("hooks");
            if (inner == group.end() || !isArrayOfObjects(*inner)) continue;
            for (const auto& hook : *inner)
                if (entries.isOwnHook(hook)) ++own;
        }
    }
    auto table = hookRegistrations(agent);
    auto present = presentCount(hooks, table, [&](const HookRegistration& r) { return entries.hookGroup(agent, r); });
    return statusFrom(own, present, table.size());
}

IntegrationStatus cursorEntriesStatus(const ConfigJson& root, const HookEntries& entries) {
    const ConfigJson& hooks = hooksObject(root);
    std::size_t own = 0;
    for (const auto& list : hooks) {
        if (!isArrayOfObjects(list)) continue;
        for (const auto& entry : list)
            if (entries.isOwnHook(entry)) ++own;
    }
    auto table = hookRegistrations(Agent::cursor);
    auto present = presentCount(hooks, table, [&](const HookRegistration& r) { return entries.cursorEntry(r); });
    return statusFrom(own, present, table.size());
}

ConfigJson mergedHookGroupsRoot(ConfigJson root, const HookEntries& entries, Agent agent, bool enable) {
    ConfigJson hooks = withoutOwn(root, [&](const ConfigJson& group) { return entries.isOwnGroup(group); });
    if (enable)
        for (const HookRegistration& registration : hookRegistrations(agent))
            appendUnder(hooks, registration.event, entries.hookGroup(agent, registration));
    storeHooks(root, std::move(hooks));
    return root;
}

ConfigJson mergedCursorRoot(ConfigJson root, const HookEntries& entries, bool enable) {
    auto version = root.find("version");
    if (version == root.end() || !isIntegerNumber(*version)) root["version"] = 1;
    ConfigJson hooks = withoutOwn(root, [&](const ConfigJson& entry) { return entries.isOwnHook(entry); });
    if (enable)
        for (const HookRegistration& registration : hookRegistrations(Agent::cursor))
            appendUnder(hooks, registration.event, entries.cursorEntry(registration));
    storeHooks(root, std::move(hooks));
    return root;
}

std::string mergedCodexNotify(const std::string& text, const HookEntries& entries, bool enable) {
    std::vector<std::string> lines = splitAtLineFeeds(text);
    const std::vector<bool> inside = toml_lines::startsInsideMultilineString(lines);
    const std::string plainPath = entries.helperPath().string();
    // The line holds the path TOML-escaped; a path with a quote or backslash only matches that way.
    const std::string escapedPath = tomlBasicString(plainPath);
    std::optional<std::size_t> firstHeader;
    std::optional<std::size_t> ownLine;
    bool foreign = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (inside[i]) continue;
        const std::string_view line = trimmedBlanks(lines[i]);
        if (toml_lines::isTableHeader(line)) {
            firstHeader = i;
            break;
        }
        if (line.substr(0, 6) != "notify" || trimmedBlanks(line.substr(6)).substr(0, 1) != "=") continue;
        if (line.find(plainPath) != std::string_view::npos || line.find(escapedPath) != std::string_view::npos)
            ownLine = i;
        else
            foreign = true;
    }
    // Lines are split at line feeds only: the person's lines keep their carriage returns, and
    // the app's own line ends in a line feed alone, whatever the rest of the file uses.
    if (ownLine) {
        if (enable)
            lines[*ownLine] = entries.notifyLine();
        else
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*ownLine));
    } else if (enable && !foreign) {
        auto at = firstHeader ? lines.begin() + static_cast<std::ptrdiff_t>(*firstHeader) : lines.end();
        lines.insert(at, entries.notifyLine());
    }
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) joined += '\n';
        joined += lines[i];
    }
    return joined;
}

}  // namespace nimbril
