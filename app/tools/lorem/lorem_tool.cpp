#include "app/tools/lorem/lorem_tool.h"

#include <algorithm>
#include <cmath>

#include "app/design/formatting.h"
#include "app/platform/pasteboard/pasteboard.h"

namespace nimbril {
namespace {

using Unit = LoremIpsum::Unit;

struct LoremCountField {
    Unit unit;
    double min;
    double max;
    double step;
    double fallback;
};

constexpr LoremCountField kLoremCounts[] = {
    {Unit::paragraphs, 1, 10, 1, 3},
    {Unit::sentences, 1, 20, 1, 5},
    {Unit::words, 5, 300, 5, 50},
};

const LoremCountField& loremCountField(Unit unit) {
    for (const LoremCountField& field : kLoremCounts)
        if (field.unit == unit) return field;
    return kLoremCounts[0];
}

ToolCondition loremUnitIs(Unit unit) { return {"unit", {std::string(LoremIpsum::rawValue(unit))}}; }

std::string loremGrouped(std::int64_t count) {
    return Formatting::number(double(count), std::nullopt, 0, Formatting::Density::regular);
}

}  // namespace

LoremTool::LoremTool(const Ports& ports) : m_descriptor(declaration()), m_pasteboard(ports.pasteboard) {}

ToolDescriptor LoremTool::declaration() {
    ToolDescriptor d;
    d.id = "tool.lorem";
    d.title = "Lorem";
    d.icon = "text.alignleft";
    d.summary = "Placeholder text by the paragraph, sentence or word";
    d.category = ToolCategory::design;
    d.live = true;
    d.remembersInputs = true;

    ToolField unit;
    unit.id = "unit";
    unit.kind = {ToolFieldKind::Choice{{{"paragraphs", "Paragraphs"}, {"sentences", "Sentences"}, {"words", "Words"}}}};
    unit.defaultValue = ToolValue::choice("paragraphs");
    d.fields.push_back(std::move(unit));

    for (const LoremCountField& count : kLoremCounts) {
        ToolField field;
        field.id = std::string(LoremIpsum::rawValue(count.unit));
        field.kind = {ToolFieldKind::Number{count.min, count.max, count.step, std::nullopt}};
        field.defaultValue = ToolValue::number(count.fallback);
        field.showWhen = loremUnitIs(count.unit);
        d.fields.push_back(std::move(field));
    }

    ToolField classic;
    classic.id = "classic";
    classic.label = "Start with “Lorem ipsum”";
    classic.kind = {ToolFieldKind::Toggle{}};
    classic.defaultValue = ToolValue::flag(true);
    d.fields.push_back(std::move(classic));

    ToolActionSpec generate;
    generate.id = "generate";
    generate.title = "Generate";
    generate.hidden = true;
    ToolActionSpec copy;
    copy.id = "copy";
    copy.title = "Copy";
    copy.icon = "doc.on.doc";
    copy.role = VeskAction::Role::Primary;
    d.actions = {std::move(generate), std::move(copy)};
    return d;
}

LoremTool::Request LoremTool::request(const ToolValues& values) {
    Request out;
    if (const ToolValue* unit = values.find("unit"))
        if (const auto* choice = unit->as<ToolValue::Choice>())
            out.unit = LoremIpsum::unitFromRawValue(choice->option).value_or(Unit::paragraphs);
    const LoremCountField& field = loremCountField(out.unit);
    double count = field.fallback;
    if (const ToolValue* value = values.find(std::string(LoremIpsum::rawValue(out.unit))))
        if (const double* number = value->as<double>(); number && !std::isnan(*number)) count = *number;
    // A stored or extension-given count beyond the field's maximum would make text without end;
    // below the minimum the generator already counts it as one.
    count = std::min(std::round(count), field.max);
    out.count = count < 0 ? 0 : std::int64_t(count);
    if (const ToolValue* classic = values.find("classic"))
        if (const bool* on = classic->as<bool>()) out.classic = *on;
    return out;
}

std::vector<ToolBlock> LoremTool::blocks(const std::string& text) {
    const LoremIpsum::Stats stats = LoremIpsum::stats(text);
    return {ToolBlock{ToolBlock::Code{text, "text"}},
            ToolBlock{ToolBlock::Text{loremGrouped(stats.words) + " words · " + loremGrouped(stats.characters) +
                                      " characters"}}};
}

void LoremTool::run(const std::string& action, const ToolValues& values, const RunContext& /*context*/, RunDone done) {
    const Request asked = request(values);
    const std::string text = LoremIpsum::generate(asked.unit, asked.count, asked.classic);
    std::vector<ToolBlock> answer = blocks(text);
    if (action == "copy") {
        if (!m_pasteboard.isAvailable()) {
            done(ToolError::noClipboard());
            return;
        }
        m_pasteboard.setPlainText(text);
        answer.insert(
            answer.begin(),
            ToolBlock::status("Copied " + LoremIpsum::counted(asked.unit, std::max<std::int64_t>(asked.count, 1)),
                              Tone::Positive));
    }
    done(std::move(answer));
}

}  // namespace nimbril
