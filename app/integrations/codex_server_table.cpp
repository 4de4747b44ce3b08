#include "app/integrations/codex_server_table.h"

#include "app/base/text_trim.h"

#include "app/integrations/hook_registrations.h"
#include "app/integrations/toml_lines.h"

namespace nimbril {

namespace {

constexpr std::string_view kTable = "mcp_servers.nimbril";
constexpr int kToolTimeoutSeconds = 660;

bool isOurTableName(const std::string& name) { return name == kTable || name.rfind(std::string(kTable) + ".", 0) == 0; }

// Whether a line outside the app's table sets the app's server to an inline table.
bool isOurInlineTable(std::string_view line, const std::optional<std::string>& currentTable) {
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    line = trimmedBlanks(line);
    auto equals = line.find('=');
    if (equals == std::string_view::npos) return false;
    const std::string key = toml_lines::dottedKey(line.substr(0, equals));
    if (trimmedBlanks(line.substr(equals + 1)).substr(0, 1) != "{") return false;
    if (currentTable) return *currentTable == "mcp_servers" && key == "nimbril";
    return key == kTable;
}

bool isBlankOrComment(std::string_view line) {
    line = trimmedBlanks(line);
    return line.empty() || line.front() == '#';
}

}  // namespace

CodexLines codexLines(const std::string& text) {
    CodexLines result;
    result.newline = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    if (!text.empty()) {
        std::size_t start = 0;
        while (start <= text.size()) {
            auto feed = text.find('\n', start);
            std::string segment = text.substr(start, feed == std::string::npos ? std::string::npos : feed - start);
            if (!segment.empty() && segment.back() == '\r') segment.pop_back();
            result.lines.push_back(std::move(segment));
            if (feed == std::string::npos) break;
            start = feed + 1;
        }
        if (result.lines.back().empty() && text.back() == '\n') result.lines.pop_back();
    }
    const auto& lines = result.lines;
    const std::vector<bool> inside = toml_lines::startsInsideMultilineString(lines);
    result.ours.assign(lines.size(), false);

    bool inOurs = false;
    std::size_t start = 0;
    std::optional<std::string> currentTable;
    // Blank lines and comments just above the next header belong with that header's table.
    auto handBackTrailing = [&](std::size_t from) {
        for (std::size_t j = from; j > start; --j) {
            if (inside[j] || !isBlankOrComment(lines[j])) break;
            result.ours[j] = false;
        }
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (inside[i]) {
            result.ours[i] = inOurs;
            continue;
        }
        const auto name = toml_lines::tableName(trimmedBlanks(lines[i]));
        if (name) {
            if (inOurs && i > 0) handBackTrailing(i - 1);
            currentTable = name;
            if (isOurTableName(*name)) {
                result.ours[i] = true;
                start = i;
                inOurs = true;
                continue;
            }
            inOurs = false;
            result.ours[i] = isOurInlineTable(lines[i], currentTable);
            continue;
        }
        if (inOurs) {
            result.ours[i] = true;
            continue;
        }
        result.ours[i] = isOurInlineTable(lines[i], currentTable);
    }
    if (inOurs && !lines.empty()) handBackTrailing(lines.size() - 1);
    return result;
}

std::optional<std::vector<std::string>> codexServerLines(const std::string& text) {
    const CodexLines parsed = codexLines(text);
    bool any = false;
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < parsed.lines.size(); ++i) {
        if (!parsed.ours[i]) continue;
        any = true;
        const std::string_view line = trimmedBlanks(parsed.lines[i]);
        if (line.empty() || line.front() == '#' || toml_lines::isTableHeader(line)) continue;
        keys.emplace_back(line);
    }
    if (!any) return std::nullopt;
    return keys;
}

std::string codexConfig(const std::string& text, const std::optional<std::string>& commandPath) {
    const CodexLines parsed = codexLines(text);
    bool anyOurs = false;
    for (bool ours : parsed.ours) anyOurs = anyOurs || ours;
    if (!commandPath && !anyOurs) return text;

    std::vector<std::string> kept;
    for (std::size_t i = 0; i < parsed.lines.size(); ++i)
        if (!parsed.ours[i]) kept.push_back(parsed.lines[i]);
    while (!kept.empty() && trimmedBlanks(kept.back()).empty()) kept.pop_back();
    if (commandPath) {
        if (!kept.empty()) kept.emplace_back();
        kept.emplace_back("[" + std::string(kTable) + "]");
        kept.push_back("command = " + tomlBasicString(*commandPath));
        kept.emplace_back("args = [\"mcp\"]");
        kept.push_back("tool_timeout_sec = " + std::to_string(kToolTimeoutSeconds));
    }
    if (kept.empty()) return {};
    std::string joined;
    for (const std::string& line : kept) joined += line + parsed.newline;
    return joined;
}

}  // namespace nimbril
