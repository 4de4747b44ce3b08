#include "app/integrations/toml_lines.h"

#include "app/base/text_trim.h"

namespace nimbril::toml_lines {

namespace {

// The header text with any comment removed (the first "#" counts, even inside quotes).
std::string_view headerText(std::string_view line) {
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = trimmedBlanks(line.substr(0, hash));
    return trimmedAsciiSpace(line);
}

}  // namespace

std::vector<bool> startsInsideMultilineString(const std::vector<std::string>& lines) {
    std::vector<bool> inside;
    inside.reserve(lines.size());
    std::string_view open;  // the open multi-line delimiter, empty when none
    for (const std::string& line : lines) {
        inside.push_back(!open.empty());
        char quote = 0;  // a single-line string never continues onto the next line
        std::size_t i = 0;
        auto at = [&](std::string_view three) { return i + 3 <= line.size() && line.compare(i, 3, three) == 0; };
        while (i < line.size()) {
            const char c = line[i];
            if (!open.empty()) {
                if (open == "\"\"\"" && c == '\\') {
                    i += 2;
                } else if (at(open)) {
                    open = {};
                    i += 3;
                } else {
                    ++i;
                }
            } else if (quote != 0) {
                if (quote == '"' && c == '\\') {
                    i += 2;
                    continue;
                }
                if (c == quote) quote = 0;
                ++i;
            } else if (at("\"\"\"")) {
                open = "\"\"\"";
                i += 3;
            } else if (at("'''")) {
                open = "'''";
                i += 3;
            } else if (c == '"' || c == '\'') {
                quote = c;
                ++i;
            } else if (c == '#') {
                break;
            } else {
                ++i;
            }
        }
    }
    return inside;
}

bool isTableHeader(std::string_view line) {
    std::string_view text = headerText(line);
    std::string_view inner;
    if (text.starts_with("[[") && text.ends_with("]]") && text.size() >= 4)
        inner = text.substr(2, text.size() - 4);
    else if (text.starts_with("[") && text.ends_with("]") && text.size() >= 2)
        inner = text.substr(1, text.size() - 2);
    else
        return false;
    return !inner.empty() && inner.find_first_of("[]") == std::string_view::npos;
}

std::string dottedKey(std::string_view key) {
    std::string joined;
    std::string part;
    char quote = 0;
    bool firstPart = true;
    auto finish = [&] {
        if (!firstPart) joined += '.';
        joined += trimmedBlanks(part);
        firstPart = false;
        part.clear();
    };
    for (char c : key) {
        if (quote != 0) {
            if (c == quote)
                quote = 0;
            else
                part += c;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '.') {
            finish();
        } else {
            part += c;
        }
    }
    finish();
    return joined;
}

std::optional<std::string> tableName(std::string_view line) {
    if (!isTableHeader(line)) return std::nullopt;
    std::string_view text = headerText(line);
    const std::size_t cut = text.starts_with("[[") ? 2 : 1;
    return dottedKey(text.substr(cut, text.size() - 2 * cut));
}

}  // namespace nimbril::toml_lines
