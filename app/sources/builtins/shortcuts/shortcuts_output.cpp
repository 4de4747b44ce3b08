#include "app/sources/builtins/shortcuts/shortcuts_output.h"

#include "app/base/text_trim.h"
#include "app/base/utf8.h"
#include "app/model/unicode_text.h"

namespace nimbril::ShortcutsOutput {
namespace {

bool isLineBreak(char32_t c) {
    return c == U'\n' || c == U'\r' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// The lines between line breaks, each trimmed of horizontal space, blank ones left out.
std::vector<std::string_view> trimmedLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t at = 0;
    const auto take = [&](std::size_t end) {
        const std::string_view line = trimmedHorizontalSpace(text.substr(start, end - start));
        if (!line.empty()) lines.push_back(line);
    };
    while (at < text.size()) {
        const std::size_t before = at;
        const char32_t c = decodeUtf8(text, at);
        if (!isLineBreak(c)) continue;
        take(before);
        start = at;
    }
    take(text.size());
    return lines;
}

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Where the last " (" of a line that ends with ")" stands.
std::size_t lastNoteStart(std::string_view line) {
    if (!line.ends_with(')')) return std::string_view::npos;
    return line.rfind(" (");
}

}  // namespace

bool isCanonicalUUID(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool hyphen = at == 8 || at == 13 || at == 18 || at == 23;
        if (hyphen ? text[at] != '-' : !isHex(text[at])) return false;
    }
    return true;
}

std::vector<ShortcutInfo> parseList(std::string_view output) {
    std::vector<ShortcutInfo> list;
    for (const std::string_view line : trimmedLines(output)) {
        const std::size_t note = lastNoteStart(line);
        if (note != std::string_view::npos) {
            const std::string_view candidate = line.substr(note + 2, line.size() - note - 3);
            if (isCanonicalUUID(candidate)) {
                list.push_back({std::string(line.substr(0, note)), std::string(candidate)});
                continue;
            }
        }
        list.push_back({std::string(line), std::nullopt});
    }
    return list;
}

namespace {

bool hasEndedNonBlankLine(std::string_view text) {
    bool blank = true;
    for (const char c : text) {
        if (c == '\n') {
            if (!blank) return true;
            blank = true;
        } else if (c != ' ' && (c < '\t' || c > '\r')) {
            blank = false;
        }
    }
    return false;
}

}  // namespace

void keepErrorOutput(std::string& kept, std::string_view piece) {
    if (kept.size() >= kMaxKeptErrorBytes || hasEndedNonBlankLine(kept)) return;
    kept.append(piece.substr(0, kMaxKeptErrorBytes - kept.size()));
}

std::string errorMessage(std::string_view errorOutput) {
    const auto lines = trimmedLines(errorOutput);
    std::string_view line = lines.empty() ? std::string_view() : lines.front();
    if (line.starts_with("Error:")) line = trimmedHorizontalSpace(line.substr(6));
    const std::size_t note = lastNoteStart(line);
    if (note != std::string_view::npos && line.substr(note + 2).find("rror") != std::string_view::npos)
        line = line.substr(0, note);
    if (line.empty()) return "It stopped with an error.";
    if (characterCount(line) <= 80) return std::string(line);
    return prefixCharacters(std::string(line), 79) + "…";
}

}  // namespace nimbril::ShortcutsOutput
