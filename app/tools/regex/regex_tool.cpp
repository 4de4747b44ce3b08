#include "app/tools/regex/regex_tool.h"

#include <utility>

#include "app/design/formatting.h"
#include "app/platform/background_work.h"

namespace nimbril {
namespace {

constexpr std::size_t kListedMatches = 20;

std::string regexCount(std::size_t count) {
    return Formatting::number(static_cast<double>(count), std::nullopt, 0, Formatting::Density::regular);
}

// A captured text as a table shows it: line feeds and tabs made visible, nothing as "(empty)".
std::string shownCapture(const std::string& text) {
    if (text.empty()) return "(empty)";
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\u23CE";
        else if (c == '\t')
            out += "\u21E5";
        else
            out += c;
    }
    return out;
}

bool regexSwitchOn(const ToolValues& values, const std::string& id) {
    const ToolValue* value = values.find(id);
    const bool* on = value ? value->as<bool>() : nullptr;
    return on && *on;
}

ToolField regexToggle(const char* id, const char* label, bool on) {
    ToolField field;
    field.id = id;
    field.label = label;
    field.kind = {ToolFieldKind::Toggle{}};
    field.defaultValue = ToolValue::flag(on);
    return field;
}

}  // namespace

RegexTool::RegexTool(const Ports& ports) : m_descriptor(declaration()), m_background(ports.background) {}

ToolDescriptor RegexTool::declaration() {
    ToolDescriptor descriptor;
    descriptor.id = "tool.regex";
    descriptor.title = "Regex";
    descriptor.icon = "text.magnifyingglass";
    descriptor.summary = "Test a regular expression against some text";
    descriptor.category = ToolCategory::developer;
    descriptor.live = true;
    descriptor.remembersInputs = true;

    ToolField pattern;
    pattern.id = "pattern";
    pattern.kind = {ToolFieldKind::Code{"regex"}};
    pattern.placeholder = "Pattern, like (\\w+)@(\\w+)\\.com or /\\d+/gi";
    ToolField text;
    text.id = "text";
    text.kind = {ToolFieldKind::Code{std::nullopt}};
    text.placeholder = "Text to test against";
    descriptor.fields = {std::move(pattern), regexToggle("ignoreCase", "Ignore case", false),
                         regexToggle("multiline", "Multiline", true),
                         regexToggle("dotAll", "Dot matches newline", false), std::move(text)};
    return descriptor;
}

void RegexTool::run(const std::string& /*action*/, const ToolValues& values, const RunContext& context, RunDone done) {
    std::string pattern = values.text("pattern").value_or("");
    std::string text = values.text("text").value_or("");
    RegexTester::Flags flags;
    flags.ignoreCase = regexSwitchOn(values, "ignoreCase");
    flags.multiline = regexSwitchOn(values, "multiline");
    flags.dotAll = regexSwitchOn(values, "dotAll");

    m_background.run([pattern = std::move(pattern), text = std::move(text), flags, cancel = context.cancel,
                      done = std::move(done)]() mutable -> BackgroundWork::FollowUp {
        std::vector<ToolBlock> answer = blocks(pattern, flags, text, [&cancel] { return cancel.isCancelled(); });
        if (cancel.isCancelled()) return [done = std::move(done)] { done(ToolError::cancelled()); };
        return [done = std::move(done), answer = std::move(answer)]() mutable { done(std::move(answer)); };
    });
}

std::vector<ToolBlock> RegexTool::blocks(std::string_view pattern, RegexTester::Flags flags, std::string_view text) {
    return blocks(pattern, flags, text, {});
}

std::vector<ToolBlock> RegexTool::blocks(std::string_view pattern, RegexTester::Flags flags, std::string_view text,
                                         const std::function<bool()>& stopped) {
    if (pattern.empty()) return {};
    const auto result = RegexTester::run(pattern, flags, text, stopped);
    if (!result.ok()) return {ToolBlock::status(result.error().message, Tone::Critical)};
    if (text.empty()) return {ToolBlock::status("Valid pattern \u00B7 add some text to test it", Tone::Neutral)};
    const RegexTester::Matches& found = result.value();
    const std::size_t n = found.matches.size();
    if (n == 0) return {ToolBlock::status("No matches", Tone::Neutral), {ToolBlock::Marked{std::string(text), {}}}};

    std::vector<ToolBlock> answer;
    answer.push_back(ToolBlock::status(
        n == 1 ? std::string("1 match") : regexCount(n) + (found.truncated ? "+" : "") + " matches", Tone::Neutral));
    std::vector<ToolRange> ranges;
    ranges.reserve(n);
    for (const RegexTester::Match& match : found.matches) ranges.push_back(match.range);
    answer.push_back({ToolBlock::Marked{std::string(text), std::move(ranges)}});
    std::vector<ToolPair> rows;
    for (std::size_t k = 0; k < n && k < kListedMatches; ++k) {
        const RegexTester::Match& match = found.matches[k];
        ToolPair row;
        row.name = "Match " + std::to_string(k + 1);
        row.value = shownCapture(match.text);
        rows.push_back(std::move(row));
        for (const RegexTester::Group& group : match.groups) {
            ToolPair groupRow;
            groupRow.name = "  " + group.name;
            groupRow.value = group.text ? shownCapture(*group.text) : "(no match)";
            rows.push_back(std::move(groupRow));
        }
    }
    answer.push_back({ToolBlock::CodeTable{std::move(rows)}});
    if (n > kListedMatches)
        answer.push_back({ToolBlock::Text{"Showing the first 20 of " + regexCount(n) + " matches."}});
    return answer;
}

}  // namespace nimbril
