#include "app/tools/colors/color_tool.h"

#include "app/base/text_trim.h"
#include "app/platform/pasteboard/pasteboard.h"
#include "app/tools/colors/color_pairs.h"
#include "app/tools/kit/color_format.h"
#include "app/tools/kit/color_parser.h"

namespace nimbril {

namespace {

ToolActionSpec hiddenAction(const char* id, const char* title, VeskAction::Role role) {
    ToolActionSpec action;
    action.id = id;
    action.title = title;
    action.role = role;
    action.hidden = true;
    return action;
}

ColorFormat chosenFormat(const ToolValues& values) {
    const ToolValue* value = values.find("format");
    if (!value) return ColorFormat::hex;
    const auto* choice = value->as<ToolValue::Choice>();
    if (!choice) return ColorFormat::hex;
    return ColorFormats::fromRawValue(choice->option).value_or(ColorFormat::hex);
}

}  // namespace

ColorTool::ColorTool(const Ports& ports) : m_descriptor(declaration()), m_pasteboard(ports.pasteboard) {}

ToolDescriptor ColorTool::declaration() {
    ToolDescriptor d;
    d.id = "tool.color";
    d.title = "Color";
    d.icon = "eyedropper";
    d.summary = "Pick a color from the screen and copy it in any format";
    d.category = ToolCategory::design;
    d.live = true;
    d.remembersInputs = true;
    d.clipboardKinds = {ClipboardKind::Color};

    ToolField color;
    color.id = "color";
    color.kind = {ToolFieldKind::Color{}};
    color.placeholder = "Pick from the screen, or type #7C3AED, rgb(…), oklch(…)";
    d.fields.push_back(std::move(color));

    ToolField format;
    format.id = "format";
    format.label = "Copy picks as";
    ToolFieldKind::Choice choice;
    for (ColorFormat f : ColorFormats::all)
        choice.options.push_back({std::string(ColorFormats::rawValue(f)), std::string(ColorFormats::title(f))});
    format.kind = {std::move(choice)};
    format.defaultValue = ToolValue::choice("hex");
    d.fields.push_back(std::move(format));

    d.actions = {hiddenAction("convert", "Convert", VeskAction::Role::Primary),
                 hiddenAction("picked", "Copy", VeskAction::Role::Default)};
    return d;
}

std::vector<ToolBlock> ColorTool::blocks(const std::string& text) {
    const std::string trimmed(trimmedWhiteSpace(text));
    if (trimmed.empty()) return {};
    const auto color = ColorParser::parse(trimmed);
    if (!color)
        return {ToolBlock::status("Can’t read that as a color", Tone::Warning),
                ToolBlock{ToolBlock::Text{"Try a hex like #7C3AED, rgb(124 58 237), hsl(262 83% 58%), "
                                          "oklch(54% 0.25 293), a CSS name, or SwiftUI code."}}};
    std::vector<ToolBlock> out;
    out.push_back(ToolBlock{ToolBlock::Color{color->hex()}});
    if (!color->isInSRGB())
        out.push_back(
            ToolBlock{ToolBlock::Text{"Outside sRGB, so HEX, RGB, HSL and HSB show the closest sRGB color."}});
    std::vector<ToolPair> rows = colorPairs(*color);
    std::erase_if(rows, [](const ToolPair& row) { return row.name == "HEX"; });
    out.push_back(ToolBlock{ToolBlock::Table{std::move(rows)}});
    return out;
}

void ColorTool::run(const std::string& action, const ToolValues& values, const RunContext& /*context*/, RunDone done) {
    const std::string text = values.text("color").value_or("");
    std::vector<ToolBlock> answer = blocks(text);
    if (action == "picked" && m_pasteboard.isAvailable()) {
        if (const auto color = ColorParser::parse(text)) {
            const std::string copied = ColorFormats::string(chosenFormat(values), *color);
            m_pasteboard.setPlainText(copied);
            answer.insert(answer.begin(), ToolBlock::status("Copied " + copied, Tone::Positive));
        }
    }
    done(std::move(answer));
}

}  // namespace nimbril
