#pragma once

#include <optional>
#include <string>
#include <vector>

namespace nimbril {

// Codex's tool-server table of the app ("[mcp_servers.nimbril]") inside config.toml, edited by
// lines so that every line of the person's own stays exactly as it was.
struct CodexLines {
    std::vector<std::string> lines;  // without terminators
    std::vector<bool> ours;          // true for lines of the app's server
    std::string newline;             // "\r\n" when the text holds one anywhere, else "\n"
};

// Splits the text and marks the app's lines: its table and sub-tables (blank and comment lines
// just above the next header are handed back to that table), `nimbril = {...}` inside
// [mcp_servers], and a top-level `mcp_servers.nimbril = {...}`.
CodexLines codexLines(const std::string& text);
// The app's key lines, trimmed, without blanks, comments and headers; nothing without a table.
std::optional<std::vector<std::string>> codexServerLines(const std::string& text);
// The text without the app's lines and, given a command path, with the app's table at the end.
std::string codexConfig(const std::string& text, const std::optional<std::string>& commandPath);

}  // namespace nimbril
