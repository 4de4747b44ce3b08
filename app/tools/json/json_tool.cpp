#include "app/tools/json/json_tool.h"

#include "app/base/text_trim.h"
#include "app/design/formatting.h"
#include "app/platform/background_work.h"
#include "app/tools/json/json_document.h"
#include "app/tools/json/json_parser.h"
#include "app/tools/json/json_path.h"
#include "app/tools/json/json_type_script.h"

#include <utility>

namespace nimbril {

namespace {

std::string grouped(std::size_t count) {
    return Formatting::number(static_cast<double>(count), std::nullopt, 0, Formatting::Density::regular);
}

std::string counted(std::size_t count, const char* one, const char* many) {
    return count == 1 ? std::string("1 ") + one : grouped(count) + " " + many;
}

ToolBlock code(std::string text, std::optional<std::string> language) {
    return {ToolBlock::Code{std::move(text), std::move(language)}};
}

std::string formatted(const JSONNode& node) {
    std::string out;
    JSONDocument::write(node, out, "  ");
    return out;
}

std::size_t occurrences(std::string_view text, std::string_view word) {
    std::size_t count = 0;
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + word.size()))
        ++count;
    return count;
}

}  // namespace

JSONTool::JSONTool(const Ports& ports) : m_descriptor(declaration()), m_background(ports.background) {}

ToolDescriptor JSONTool::declaration() {
    ToolDescriptor descriptor;
    descriptor.id = "tool.json";
    descriptor.title = "JSON";
    descriptor.icon = "curlybraces";
    descriptor.summary = "Format, validate, query and minify JSON, or turn it into TypeScript";
    descriptor.category = ToolCategory::developer;
    descriptor.live = true;
    descriptor.remembersInputs = true;
    descriptor.clipboardKinds = {ClipboardKind::Json};

    ToolField input;
    input.id = "input";
    input.kind = {ToolFieldKind::Code{"json"}};
    input.placeholder = "Paste JSON";
    ToolField mode;
    mode.id = "mode";
    mode.kind = {ToolFieldKind::Choice{
        {{"format", "Format"}, {"minify", "Minify"}, {"sort", "Sort Keys"}, {"typescript", "TypeScript"}}}};
    mode.defaultValue = ToolValue::choice("format");
    ToolField path;
    path.id = "path";
    path.kind = {ToolFieldKind::Code{"jsonpath"}};
    path.placeholder = "Filter by path, like $.users[0].name";
    descriptor.fields = {std::move(input), std::move(mode), std::move(path)};
    return descriptor;
}

JSONTool::Mode JSONTool::modeNamed(std::string_view id) {
    if (id == "minify") return Mode::minify;
    if (id == "sort") return Mode::sort;
    if (id == "typescript") return Mode::typescript;
    return Mode::format;
}

void JSONTool::run(const std::string& /*action*/, const ToolValues& values, const RunContext& context, RunDone done) {
    std::string input = values.text("input").value_or("");
    std::string path = values.text("path").value_or("");
    const ToolValue* modeValue = values.find("mode");
    const auto* choice = modeValue ? modeValue->as<ToolValue::Choice>() : nullptr;
    const Mode mode = modeNamed(choice ? std::string_view(choice->option) : std::string_view());

    m_background.run([input = std::move(input), path = std::move(path), mode, cancel = context.cancel,
                      done = std::move(done)]() mutable -> BackgroundWork::FollowUp {
        if (cancel.isCancelled()) return [done = std::move(done)] { done(ToolError::cancelled()); };
        std::vector<ToolBlock> answer = blocks(input, mode, path);
        return [done = std::move(done), answer = std::move(answer)]() mutable { done(std::move(answer)); };
    });
}

std::vector<ToolBlock> JSONTool::blocks(std::string_view input, Mode mode, std::string_view path) {
    if (trimmedWhiteSpace(input).empty()) return {};
    Result<JSONNode, JSONSyntaxError> document = JSONParser(input).parseDocument();
    if (!document.ok()) {
        std::vector<ToolBlock> answer{ToolBlock::status(document.error().description(), Tone::Critical)};
        std::string excerpt = JSONDocument::excerpt(input, document.error(), 1);
        if (!excerpt.empty()) answer.push_back(code(std::move(excerpt), std::nullopt));
        return answer;
    }
    const JSONNode& root = document.value();
    ToolBlock status = ToolBlock::status("Valid JSON · " + summary(root) + " · " + byteCount(input), Tone::Positive);

    const std::string_view trimmedPath = trimmedWhiteSpace(path);
    JSONNode narrowed;
    const JSONNode* shown = &root;
    if (!trimmedPath.empty() && trimmedPath != "$") {
        auto found = JSONPath::query(trimmedPath, root);
        if (!found.ok()) return {ToolBlock::status(found.error().message, Tone::Critical)};
        const std::vector<const JSONNode*>& matches = found.value();
        if (matches.empty()) return {ToolBlock::status("Nothing matches " + std::string(trimmedPath), Tone::Neutral)};
        if (matches.size() == 1) {
            shown = matches.front();
            status = ToolBlock::status("1 match", Tone::Neutral);
        } else {
            std::vector<JSONNode> items;
            items.reserve(matches.size());
            for (const JSONNode* match : matches) items.push_back(*match);
            narrowed = JSONNode::array(std::move(items));
            shown = &narrowed;
            status = ToolBlock::status(grouped(matches.size()) + " matches", Tone::Neutral);
        }
    }

    switch (mode) {
        case Mode::format:
            return {std::move(status), code(formatted(*shown), "json")};
        case Mode::minify: {
            std::string out;
            JSONDocument::write(*shown, out, std::nullopt);
            std::string sizes = "Minified · " + byteCount(input) + " → " + byteCount(out);
            return {ToolBlock::status(std::move(sizes), Tone::Positive), code(std::move(out), "json")};
        }
        case Mode::sort: {
            const std::size_t objects = shown->objectCount();
            std::string text = objects == 1 ? "Keys sorted" : "Keys sorted in " + grouped(objects) + " objects";
            return {ToolBlock::status(std::move(text), objects >= 1 ? Tone::Positive : Tone::Neutral),
                    code(formatted(JSONDocument::sortingKeys(*shown)), "json")};
        }
        case Mode::typescript: {
            std::string declarations = JSONTypeScript::interfaces(*shown, "Root");
            const std::size_t interfaces = occurrences(declarations, "export interface ");
            const std::string what = interfaces == 0   ? "A type"
                                     : interfaces == 1 ? "1 interface"
                                                       : std::to_string(interfaces) + " interfaces";
            return {ToolBlock::status(what + " from " + summary(*shown), Tone::Neutral),
                    code(std::move(declarations), "typescript")};
        }
    }
    return {};
}

std::string JSONTool::summary(const JSONNode& node) {
    switch (node.kind()) {
        case JSONNode::Kind::object:
            return counted(node.members().size(), "key", "keys");
        case JSONNode::Kind::array:
            return counted(node.items().size(), "item", "items");
        case JSONNode::Kind::string:
            return "a string";
        case JSONNode::Kind::number:
            return "a number";
        case JSONNode::Kind::boolean:
            return "a boolean";
        case JSONNode::Kind::null:
            return "null";
    }
    return "null";
}

std::string JSONTool::byteCount(std::string_view text) {
    return Formatting::number(static_cast<double>(text.size()), std::string("bytes"), std::nullopt,
                              Formatting::Density::regular);
}

}  // namespace nimbril
