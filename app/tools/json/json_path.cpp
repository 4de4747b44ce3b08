#include "app/tools/json/json_path.h"

#include "app/base/text_trim.h"
#include "app/base/whole_number.h"
#include "app/model/unicode_text.h"

#include <limits>

namespace nimbril::JSONPath {

namespace {

const char* const kBracketUse = "Use [0], [-1], [*] or ['key'] inside brackets";
const char* const kNeverClosed = "A '[' is never closed";

std::string readName(std::string_view& rest) {
    const std::size_t end = std::min(rest.find('.'), rest.find('['));
    const std::string_view name = rest.substr(0, end);
    rest.remove_prefix(name.size());
    return std::string(name);
}

bool parseIndex(std::string_view content, std::int64_t& index) {
    const auto read = wholeNumber<std::int64_t>(content);
    if (read) index = *read;
    return read.has_value();
}

Result<Step, SyntaxError> readBracket(std::string_view& rest) {
    if (rest.empty()) return SyntaxError{kNeverClosed};
    const char quote = rest[0];
    if (quote == '\'' || quote == '"') {
        const std::size_t close = rest.find(quote, 1);
        if (close == std::string_view::npos) return SyntaxError{"A quoted key is never closed"};
        if (close + 1 >= rest.size() || rest[close + 1] != ']') return SyntaxError{"Expected ']' after the key"};
        Step step = Step::key(std::string(rest.substr(1, close - 1)));
        rest.remove_prefix(close + 2);
        return step;
    }
    const std::size_t close = rest.find(']');
    if (close == std::string_view::npos) return SyntaxError{kNeverClosed};
    const std::string_view content = trimmedHorizontalSpace(rest.substr(0, close));
    rest.remove_prefix(close + 1);
    if (content == "*") return Step::wildcard();
    std::int64_t index = 0;
    if (!parseIndex(content, index)) return SyntaxError{kBracketUse};
    return Step::at(index);
}

bool sameKey(const std::string& a, const std::string& b) { return a == b || sameText(a, b); }

void collect(const std::string& name, const JSONNode& node, std::vector<const JSONNode*>& into) {
    if (node.isArray()) {
        for (const JSONNode& item : node.items()) collect(name, item, into);
    } else if (node.isObject()) {
        for (const JSONMember& member : node.members()) {
            if (name == "*" || sameKey(member.key, name)) into.push_back(&member.value);
            collect(name, member.value, into);
        }
    }
}

void apply(const Step& step, const JSONNode& node, std::vector<const JSONNode*>& into) {
    switch (step.kind) {
        case Step::Kind::key:
            if (const JSONNode* value = node[step.name]) into.push_back(value);
            return;
        case Step::Kind::index: {
            if (!node.isArray()) return;
            const auto count = static_cast<std::uint64_t>(node.items().size());
            if (step.index >= 0) {
                const auto at = static_cast<std::uint64_t>(step.index);
                if (at < count) into.push_back(&node.items()[at]);
            } else {
                // -(index + 1) cannot overflow, even for the smallest index.
                const auto fromEnd = static_cast<std::uint64_t>(-(step.index + 1));
                if (fromEnd < count) into.push_back(&node.items()[count - 1 - fromEnd]);
            }
            return;
        }
        case Step::Kind::wildcard:
            if (node.isArray()) {
                for (const JSONNode& item : node.items()) into.push_back(&item);
            } else if (node.isObject()) {
                for (const JSONMember& member : node.members()) into.push_back(&member.value);
            }
            return;
        case Step::Kind::descendants:
            collect(step.name, node, into);
            return;
    }
}

}  // namespace

Result<std::vector<Step>, SyntaxError> parse(std::string_view path) {
    std::string_view rest = trimmedHorizontalSpace(path);
    if (!rest.empty() && rest[0] == '$') rest.remove_prefix(1);
    std::vector<Step> steps;
    while (!rest.empty()) {
        if (rest.substr(0, 2) == "..") {
            rest.remove_prefix(2);
            std::string name = readName(rest);
            if (name.empty()) return SyntaxError{"Expected a key after '..'"};
            steps.push_back(Step::descendants(std::move(name)));
        } else if (rest[0] == '.') {
            rest.remove_prefix(1);
            if (!rest.empty() && rest[0] == '*') {
                rest.remove_prefix(1);
                steps.push_back(Step::wildcard());
                continue;
            }
            std::string name = readName(rest);
            if (name.empty()) return SyntaxError{"Expected a key after '.'"};
            steps.push_back(Step::key(std::move(name)));
        } else if (rest[0] == '[') {
            rest.remove_prefix(1);
            Result<Step, SyntaxError> step = readBracket(rest);
            if (!step.ok()) return step.error();
            steps.push_back(std::move(step).value());
        } else if (steps.empty()) {
            steps.push_back(Step::key(readName(rest)));
        } else {
            return SyntaxError{"Unexpected '" + prefixCharacters(std::string(rest), 1) + "' in the path"};
        }
    }
    return steps;
}

Result<std::vector<const JSONNode*>, SyntaxError> query(std::string_view path, const JSONNode& root) {
    Result<std::vector<Step>, SyntaxError> steps = parse(path);
    if (!steps.ok()) return steps.error();
    std::vector<const JSONNode*> current{&root};
    for (const Step& step : steps.value()) {
        std::vector<const JSONNode*> next;
        for (const JSONNode* node : current) apply(step, *node, next);
        current = std::move(next);
    }
    return current;
}

}  // namespace nimbril::JSONPath
