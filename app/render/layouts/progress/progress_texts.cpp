#include "app/render/layouts/progress/progress_texts.h"

#include <algorithm>
#include <cmath>

#include "app/design/formatting.h"
#include "app/render/components/relative_time.h"
#include "app/render/components/spoken_state.h"

namespace nimbril::ProgressTexts {

namespace {

using Formatting::Density;

// An integer in the locale's own digits and grouping.
std::string localeInteger(int64_t value) {
    return Formatting::number(double(value), std::nullopt, 0, Density::regular);
}

std::string percent(double fraction, Density density) {
    return Formatting::string(TypedValue::percent(fraction), density);
}

}  // namespace

bool isTerminal(VeskState state) { return state == VeskState::Success || state == VeskState::Failure; }

bool etaAllowed(VeskState state) { return !isTerminal(state) && state != VeskState::Stalled; }

std::optional<std::string> stepLabel(const ProgressContent& content) {
    const bool counted = content.stepIndex && content.stepCount;
    const std::string count =
        counted ? localeInteger(*content.stepIndex) + " of " + localeInteger(*content.stepCount) : std::string();
    if (content.step) return counted ? *content.step + " \u00b7 " + count : *content.step;
    if (counted) return "Step " + count;
    return std::nullopt;
}

std::optional<std::string> description(const Vesk& vesk, const ProgressContent& content) {
    const auto& subtitle = vesk.payload.subtitle;
    if (content.pipeline() || isTerminal(vesk.state())) return subtitle ? subtitle : stepLabel(content);
    if (!content.fraction && content.stepIndex && content.stepCount)
        return localeInteger(*content.stepIndex) + " of " + localeInteger(*content.stepCount);
    if (auto label = stepLabel(content)) return label;
    return subtitle;
}

std::optional<std::string> trailingValue(const ProgressContent& content) {
    if (const auto fraction = drawnFraction(content)) return percent(*fraction, Density::compact);
    if (content.stepIndex && content.stepCount)
        return std::to_string(*content.stepIndex) + "/" + std::to_string(*content.stepCount);
    return std::nullopt;
}

std::optional<std::string> heroValue(const ProgressContent& content) {
    if (const auto fraction = drawnFraction(content)) return percent(*fraction, Density::regular);
    return content.step;
}

std::optional<double> drawnFraction(const ProgressContent& content) {
    if (!content.fraction || std::isnan(*content.fraction)) return std::nullopt;
    return std::clamp(*content.fraction, 0.0, 1.0);
}

int hiddenStages(const ProgressContent& content) {
    if (!content.stages) return 0;
    return int(std::max<std::size_t>(content.stages->size(), kShownStages) - kShownStages);
}

std::string remaining(double eta, double now) {
    const double left = eta - now;
    if (left > 0) return "about " + Formatting::duration(left, Density::compact) + " left";
    return "any moment now";
}

std::string elapsed(double startedAt, double now) { return Formatting::duration(now - startedAt, Density::regular); }

std::string spokenLabel(const Vesk& vesk, const ProgressContent& content, double now) {
    std::vector<std::string> parts{vesk.payload.title};
    if (const auto fraction = drawnFraction(content)) parts.push_back(percent(*fraction, Density::regular));
    const VeskState state = vesk.state();
    if (isDimmed(state)) {
        parts.push_back(relativeTimeText("updated ", vesk.receivedAt, now));
    } else {
        if (auto line = description(vesk, content)) parts.push_back(*line);
        if (etaAllowed(state) && content.eta) parts.push_back(remaining(*content.eta, now));
    }
    parts.emplace_back(spokenStateWord(state));
    std::string label;
    for (const std::string& part : parts) label += (label.empty() ? "" : ", ") + part;
    return label;
}

}  // namespace nimbril::ProgressTexts
