#include "app/tools/aspect/aspect_tool.h"

#include <algorithm>

#include "app/base/text_trim.h"
#include "app/tools/kit/color_format.h"

namespace nimbril {
namespace {

using AspectRatio::Size;

ToolField aspectField(const char* id, const char* label, const char* placeholder) {
    ToolField field;
    field.id = id;
    field.label = label;
    field.kind = {ToolFieldKind::Text{}};
    field.placeholder = placeholder;
    field.width = ToolField::Width::half;
    return field;
}

std::string joinedParts(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        if (!out.empty()) out += " · ";
        out += part;
    }
    return out;
}

}  // namespace

AspectTool::AspectTool() : m_descriptor(declaration()) {}

ToolDescriptor AspectTool::declaration() {
    ToolDescriptor d;
    d.id = "tool.aspect";
    d.title = "Aspect";
    d.icon = "aspectratio";
    d.summary = "Simplify a ratio and scale a size without distorting it";
    d.category = ToolCategory::design;
    d.live = true;
    d.remembersInputs = true;
    d.fields = {aspectField("width", "Width", "1920, or 1920×1080"), aspectField("height", "Height", "1080"),
                aspectField("newWidth", "New width", "Optional"), aspectField("newHeight", "New height", "Optional")};
    ToolActionSpec calculate;
    calculate.id = "calculate";
    calculate.title = "Calculate";
    calculate.role = VeskAction::Role::Primary;
    calculate.hidden = true;
    d.actions = {std::move(calculate)};
    return d;
}

ToolBlock AspectTool::headline(const Size& size) {
    const auto [rw, rh] = size.reduced();
    const std::string ratio = std::to_string(rw) + ":" + std::to_string(rh);
    const bool small = rw < 65 && rh < 65;
    const double value = size.width / size.height;
    const auto named = AspectRatio::named(value);
    std::string exactPreset;
    for (const AspectRatio::Preset& preset : AspectRatio::presets)
        if (double(preset.width) == size.width && double(preset.height) == size.height) {
            exactPreset = std::string(preset.name);
            break;
        }
    const std::string decimal =
        value >= 1 ? ColorFormats::decimal(value, 2) + ":1" : "1:" + ColorFormats::decimal(1 / value, 2);
    const std::string orientation = value > 1 ? "Landscape" : value < 1 ? "Portrait" : "";

    if (small) {
        const std::string use = named ? std::string(named->name) : exactPreset;
        return {ToolBlock::Headline{ratio, joinedParts({use, decimal == ratio ? "" : decimal, orientation})}};
    }
    if (named)
        return {ToolBlock::Headline{"≈ " + std::string(named->label),
                                    joinedParts({std::string(named->name), ratio + " exactly", orientation})}};
    return {ToolBlock::Headline{decimal, joinedParts({exactPreset, ratio, orientation})}};
}

std::vector<ToolBlock> AspectTool::blocks(const std::string& widthText, const std::string& heightText,
                                          const std::string& newWidthText, const std::string& newHeightText) {
    const std::string_view width = trimmedHorizontalSpace(widthText);
    const std::string_view height = trimmedHorizontalSpace(heightText);
    if (width.empty() && height.empty()) return {};

    std::optional<Size> size;
    if (const auto first = AspectRatio::parse(width)) {
        if (first->second)
            size = Size{first->first, *first->second};
        else if (const auto second = AspectRatio::parse(height))
            size = Size{first->first, second->first};
    }
    if (!size) {
        // Still typing: one side given, the other empty.
        if ((height.empty() && AspectRatio::parse(width)) || (width.empty() && AspectRatio::parse(height))) return {};
        return {ToolBlock::status(kUnreadable, Tone::Warning)};
    }

    const double a = size->width;
    const double b = size->height;
    std::vector<ToolPair> rows;
    if (const auto n = AspectRatio::parse(newWidthText)) {
        const std::string shown = AspectRatio::side(n->first);
        rows.push_back({"At " + shown + " wide", AspectRatio::sizeText(n->first, n->first / (a / b))});
    }
    if (const auto n = AspectRatio::parse(newHeightText)) {
        const std::string shown = AspectRatio::side(n->first);
        rows.push_back({"At " + shown + " high", AspectRatio::sizeText((a / b) * n->first, n->first)});
    }
    std::vector<std::string> shownSizes{AspectRatio::sizeText(a, b)};
    for (const ToolPair& row : rows) shownSizes.push_back(row.value);

    const std::size_t room = rows.empty() ? 6 : 4;
    std::size_t kept = 0;
    for (const AspectRatio::Preset& preset : AspectRatio::presetsMatching(*size)) {
        if (kept == room) break;
        std::string text = AspectRatio::sizeText(double(preset.width), double(preset.height));
        if (std::ranges::find(shownSizes, text) != shownSizes.end()) continue;
        rows.push_back({std::string(preset.name), std::move(text)});
        ++kept;
    }

    std::vector<ToolBlock> out{headline(*size)};
    if (!rows.empty()) out.push_back(ToolBlock{ToolBlock::Table{std::move(rows)}});
    return out;
}

void AspectTool::run(const std::string& /*action*/, const ToolValues& values, const RunContext& /*context*/,
                     RunDone done) {
    done(blocks(values.text("width").value_or(""), values.text("height").value_or(""),
                values.text("newWidth").value_or(""), values.text("newHeight").value_or("")));
}

}  // namespace nimbril
