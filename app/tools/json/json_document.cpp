#include "app/tools/json/json_document.h"

#include "app/base/utf8.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace nimbril::JSONDocument {

namespace {

void newLine(std::string& into, std::string_view indent, int level) {
    into.push_back('\n');
    for (int i = 0; i < level; ++i) into.append(indent);
}

}  // namespace

void write(const JSONNode& node, std::string& into, std::optional<std::string_view> indent, int level) {
    switch (node.kind()) {
        case JSONNode::Kind::null:
            into.append("null");
            return;
        case JSONNode::Kind::boolean:
            into.append(node.booleanValue() ? "true" : "false");
            return;
        case JSONNode::Kind::number:
            into.append(node.text());
            return;
        case JSONNode::Kind::string:
            writeString(node.text(), into);
            return;
        case JSONNode::Kind::array: {
            const auto& items = node.items();
            if (items.empty()) {
                into.append("[]");
                return;
            }
            into.push_back('[');
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (i > 0) into.push_back(',');
                if (indent) newLine(into, *indent, level + 1);
                write(items[i], into, indent, level + 1);
            }
            if (indent) newLine(into, *indent, level);
            into.push_back(']');
            return;
        }
        case JSONNode::Kind::object: {
            const auto& members = node.members();
            if (members.empty()) {
                into.append("{}");
                return;
            }
            into.push_back('{');
            for (std::size_t i = 0; i < members.size(); ++i) {
                if (i > 0) into.push_back(',');
                if (indent) newLine(into, *indent, level + 1);
                writeString(members[i].key, into);
                into.append(indent ? ": " : ":");
                write(members[i].value, into, indent, level + 1);
            }
            if (indent) newLine(into, *indent, level);
            into.push_back('}');
            return;
        }
    }
}

void writeString(std::string_view text, std::string& into) {
    static constexpr char kHex[] = "0123456789abcdef";
    into.push_back('"');
    // Bytes from 0x20 up other than the quote and the backslash go out as they are, which keeps
    // every multi-byte character whole.
    for (const char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        switch (c) {
            case '\b':
                into.append("\\b");
                break;
            case '\t':
                into.append("\\t");
                break;
            case '\n':
                into.append("\\n");
                break;
            case '\f':
                into.append("\\f");
                break;
            case '\r':
                into.append("\\r");
                break;
            case '"':
                into.append("\\\"");
                break;
            case '\\':
                into.append("\\\\");
                break;
            default:
                if (c < 0x20) {
                    into.append("\\u00");
                    into.push_back(kHex[c >> 4]);
                    into.push_back(kHex[c & 0xF]);
                } else {
                    into.push_back(byte);
                }
        }
    }
    into.push_back('"');
}

JSONNode sortingKeys(const JSONNode& node) {
    if (node.isArray()) {
        std::vector<JSONNode> items;
        items.reserve(node.items().size());
        for (const JSONNode& item : node.items()) items.push_back(sortingKeys(item));
        return JSONNode::array(std::move(items));
    }
    if (node.isObject()) {
        std::vector<JSONMember> members;
        members.reserve(node.members().size());
        for (const JSONMember& member : node.members()) members.push_back({member.key, sortingKeys(member.value)});
        // UTF-8 byte order is code-point order.
        std::stable_sort(members.begin(), members.end(),
                         [](const JSONMember& a, const JSONMember& b) { return a.key < b.key; });
        return JSONNode::object(std::move(members));
    }
    return node;
}

namespace {

std::vector<char32_t> codePoints(std::string_view line) {
    std::vector<char32_t> result;
    std::size_t pos = 0;
    while (pos < line.size()) result.push_back(decodeUtf8OrReplacement(line, pos));
    return result;
}

}  // namespace

std::string excerpt(std::string_view text, const JSONSyntaxError& error, int context) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (error.line < 1 || error.line > static_cast<std::int64_t>(lines.size())) return {};
    const std::int64_t first = std::max<std::int64_t>(error.line - std::max(context, 0), 1);
    const std::size_t labelWidth = std::to_string(error.line).size();
    const std::int64_t windowStart = std::max<std::int64_t>(error.column - 61, 0);
    const std::string gutter = " │ ";

    std::string out;
    for (std::int64_t number = first; number <= error.line; ++number) {
        const std::string label = std::to_string(number);
        out.append(labelWidth - label.size(), ' ');
        out.append(label);
        out.append(gutter);
        const std::vector<char32_t> characters = codePoints(lines[static_cast<std::size_t>(number - 1)]);
        const auto count = static_cast<std::int64_t>(characters.size());
        if (!(windowStart > 0 && count <= windowStart)) {
            if (windowStart > 0) out.append("…");
            const std::int64_t stop = std::min(count, windowStart + 120);
            for (std::int64_t i = windowStart; i < stop; ++i) {
                const char32_t c = characters[static_cast<std::size_t>(i)];
                appendUtf8(out, c == '\t' ? U' ' : c);
            }
        }
        out.push_back('\n');
    }
    out.append(labelWidth, ' ');
    out.append(gutter);
    const std::int64_t caretOffset =
        std::clamp<std::int64_t>(error.column - 1 - windowStart + (windowStart > 0 ? 1 : 0), 0, 121);
    out.append(static_cast<std::size_t>(caretOffset), ' ');
    out.push_back('^');
    return out;
}

}  // namespace nimbril::JSONDocument
