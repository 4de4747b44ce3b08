#include "app/tools/colors/contrast_tool.h"

#include <cmath>

#include "app/base/text_trim.h"
#include "app/design/formatting.h"
#include "app/tools/colors/contrast.h"
#include "app/tools/kit/color_format.h"
#include "app/tools/kit/color_parser.h"

namespace nimbril {

namespace {

ToolField colorField(const char* id, const char* label, const char* hex) {
    ToolField field;
    field.id = id;
    field.label = label;
    field.kind = {ToolFieldKind::Color{}};
    field.placeholder = hex;
    field.defaultValue = ToolValue::text(hex);
    field.width = ToolField::Width::half;
    return field;
}

std::vector<ToolBlock> unreadable(std::string_view which) {
    return {ToolBlock::status("Can’t read the " + std::string(which) + " color", Tone::Warning),
            ToolBlock{ToolBlock::Text{
                "Use a hex like #7C3AED, rgb(…), hsl(…), oklch(…) or a CSS name, or pick it from the screen."}}};
}

std::string verdict(double r) {
    if (r >= 7) return "Passes AAA for all text";
    if (r >= 4.5) return "Passes AA for all text, AAA for large text";
    if (r >= 3) return "Passes AA for large text only";
    return "Fails for all text sizes";
}

std::string specimenText(const RGBColor& color) {
    return color.isInSRGB() ? color.hex() : ColorFormats::string(ColorFormat::displayP3, color);
}

}  // namespace

ContrastTool::ContrastTool() : m_descriptor(declaration()) {}

ToolDescriptor ContrastTool::declaration() {
    ToolDescriptor d;
    d.id = "tool.contrast";
    d.title = "Contrast";
    d.icon = "circle.lefthalf.filled";
    d.summary = "Check text and background colors against WCAG";
    d.category = ToolCategory::design;
    d.live = true;
    d.remembersInputs = true;
    d.fields = {colorField("foreground", "Text", "#FFFFFF"), colorField("background", "Background", "#7C3AED")};
    ToolActionSpec check;
    check.id = "check";
    check.title = "Check";
    check.role = VeskAction::Role::Primary;
    check.hidden = true;
    ToolActionSpec swap;
    swap.id = "swap";
    swap.title = "Swap";
    swap.icon = "arrow.left.arrow.right";
    d.actions = {std::move(check), std::move(swap)};
    return d;
}

std::string ContrastTool::apcaText(double lc, std::string_view locale) {
    const double v = std::round(std::fabs(lc) * 10) / 10;
    std::string text = Formatting::number(v, std::nullopt, 1, Formatting::Density::regular, locale);
    if (lc < 0 && v > 0) text = "\u2212" + text;
    return text;
}

std::vector<ToolBlock> ContrastTool::blocks(const std::string& foregroundText, const std::string& backgroundText) {
    const std::string_view fgText = trimmedWhiteSpace(foregroundText);
    const std::string_view bgText = trimmedWhiteSpace(backgroundText);
    if (fgText.empty() || bgText.empty()) return {};
    const auto foreground = ColorParser::parse(fgText);
    if (!foreground) return unreadable("text");
    const auto background = ColorParser::parse(bgText);
    if (!background) return unreadable("background");

    const double r = Contrast::ratio(*foreground, *background);
    const double lc = Contrast::apca(*foreground, *background);
    // Cut, not rounded: 4.497 must not read as passing 4.5.
    const std::string ratioText = ColorFormats::decimal(std::floor(r * 100 + 0.000000001) / 100, 2) + ":1";

    std::vector<ToolPair> rows;
    for (Contrast::Level level : Contrast::allLevels) {
        const double minimum = Contrast::minimumRatio(level);
        const bool passes = r >= minimum;
        rows.push_back({std::string(Contrast::rowName(level)),
                        passes ? "Pass" : "Fail \u00B7 needs " + ColorFormats::decimal(minimum, 2) + ":1", std::nullopt,
                        passes ? Tone::Positive : Tone::Critical});
    }
    rows.push_back({"APCA", "Lc " + apcaText(lc) + " \u00B7 " + std::string(Contrast::apcaUse(lc))});

    std::vector<ToolBlock> out{
        ToolBlock{ToolBlock::Headline{ratioText, verdict(r)}},
        ToolBlock{ToolBlock::Specimen{specimenText(*foreground), specimenText(*background)}},
        ToolBlock{ToolBlock::Table{std::move(rows)}},
    };
    if (background->alpha < 1)
        out.push_back(ToolBlock{ToolBlock::Text{"The background is translucent, so it’s measured over white."}});
    return out;
}

void ContrastTool::run(const std::string& /*action*/, const ToolValues& values, const RunContext& /*context*/,
                       RunDone done) {
    done(blocks(values.text("foreground").value_or(""), values.text("background").value_or("")));
}

std::optional<ToolValues> ContrastTool::revise(const ToolValues& values, const ToolTrigger& trigger) {
    if (trigger != ToolTrigger::action("swap")) return std::nullopt;
    ToolValues swapped = values;
    auto move = [&](const std::string& from, const std::string& to) {
        if (const ToolValue* value = values.find(from))
            swapped.values.insert_or_assign(to, *value);
        else
            swapped.values.erase(to);
    };
    move("background", "foreground");
    move("foreground", "background");
    return swapped;
}

}  // namespace nimbril
