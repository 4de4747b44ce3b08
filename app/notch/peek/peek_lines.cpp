#include "app/notch/peek/peek_lines.h"

#include "app/design/formatting.h"

namespace nimbril::PeekLines {

std::vector<Run> detailRuns(std::string_view text) {
    const std::vector<Formatting::InlineRun> runs = Formatting::renderInlineCode(text);
    bool anyCode = false;
    for (const Formatting::InlineRun& run : runs) anyCode = anyCode || run.kind == Formatting::InlineRun::Kind::code;
    if (!anyCode) return {Run{std::string(text), false}};
    std::vector<Run> out;
    for (const Formatting::InlineRun& run : runs) {
        out.push_back(Run{(out.empty() ? "" : " ") + run.text, run.kind == Formatting::InlineRun::Kind::code});
    }
    return out;
}

std::string stripLine(const PeekModel& model) {
    using Detail = PeekModel::Detail;
    if (const auto* text = std::get_if<Detail::Text>(&model.detail.storage)) return model.headline + " · " + text->text;
    if (const auto* code = std::get_if<Detail::Code>(&model.detail.storage)) return model.headline + " · " + code->code;
    return model.headline;
}

bool leadGlows(const PeekModel::Lead& lead) {
    const auto* amount = std::get_if<PeekModel::Lead::Amount>(&lead.storage);
    return amount && amount->tone == Tone::Positive;
}

}  // namespace nimbril::PeekLines
