#include "app/render/layouts/stat/stat_look.h"

#include "app/design/formatting.h"
#include "app/design/notch_palette.h"
#include "app/render/components/spoken_state.h"
#include "app/render/components/trend_arrow.h"

namespace nimbril {
namespace {

constexpr std::string_view kNoValue = "\xE2\x80\x94";  // U+2014

bool switchedOff(const Vesk& vesk) { return vesk.payload.switchIsOn() == false; }

}  // namespace

bool statValueIsBlank(const StatContent& content) {
    const auto* text = content.value.as<TypedValue::Text>();
    return text && text->value.empty();
}

std::optional<std::string> statChangeText(const StatContent& content) {
    const auto delta = content.delta();
    if (!delta) return std::nullopt;
    std::string text = Formatting::signedDelta(*delta, content.value, Formatting::Density::regular);
    if (content.period) text += " " + *content.period;
    return text;
}

bool statUpIsGood(const StatContent& content) { return content.upIsGood.value_or(true); }

Rgba statChangeColor(const StatContent& content) {
    return trendArrow(content.trend().value_or(Trend::Flat), statUpIsGood(content)).color;
}

Rgba statValueColor(const Vesk& vesk) {
    return isDimmed(vesk.state()) || switchedOff(vesk) ? NotchPalette::secondary : NotchPalette::primary;
}

Rgba statSparklineColor(const Vesk& vesk, const StatContent& content) {
    return isDimmed(vesk.state()) ? NotchPalette::tertiary : statChangeColor(content);
}

bool statShowsSparkline(const StatContent& content) { return content.series && content.series->size() >= 2; }

std::optional<std::string> statRowDetail(const VeskPayload& payload, const StatContent& content) {
    if (payload.subtitle) return payload.subtitle;
    return statChangeText(content);
}

bool statRowKeepsDetail(ListDensity density, VeskState state, const StatContent& content) {
    return rowKeepsDetail(density, state) || statValueIsBlank(content);
}

bool statShowsActionsInTrailing(const Vesk& vesk, const StatContent& content, bool isRow, bool hovering) {
    return isRow && vesk.state() != VeskState::Attention && (hovering || statValueIsBlank(content)) &&
           !vesk.payload.actions.empty();
}

StatHeader statHeader(const VeskPayload& payload, const StatContent& content, bool namesItself) {
    if (namesItself) return StatHeader::Naming;
    if (!statValueIsBlank(content)) return StatHeader::None;
    return payload.subtitle ? StatHeader::Subtitle : StatHeader::Naming;
}

bool statShowsValueLine(const StatContent& content) {
    if (statValueIsBlank(content)) return false;
    const auto* text = content.value.as<TypedValue::Text>();
    return !(text && text->value == kNoValue);
}

StatFooter statFooter(const Vesk& vesk, const StatContent& content, bool namesItself) {
    if (isDimmed(vesk.state())) return StatFooter::Updated;
    if (content.delta()) return StatFooter::Change;
    if (vesk.payload.subtitle && !(!namesItself && statValueIsBlank(content))) return StatFooter::Subtitle;
    return StatFooter::None;
}

std::string statShownSubtitle(const VeskPayload& payload) {
    return Formatting::withoutCodeMarks(payload.subtitle.value_or(""));
}

std::string statAccessibilityLabel(const Vesk& vesk, const StatContent& content, double now, std::string_view locale) {
    const VeskState state = vesk.state();
    std::vector<std::string> phrases{vesk.payload.title,
                                     Formatting::string(content.value, Formatting::Density::regular, locale, now)};
    if (isDimmed(state))
        phrases.push_back(spokenUpdateAge(vesk, now));
    else if (auto change = statChangeText(content))
        phrases.push_back(*change);
    phrases.emplace_back(spokenStateWord(state));
    return joinedPhrases(phrases);
}

StatTrailingLook statCompactLook(const Vesk& vesk, const StatContent& content) {
    const bool dimmed = isDimmed(vesk.state());
    return {dimmed ? NotchPalette::tertiary : NotchPalette::primary, content.delta() && !dimmed, dimmed};
}

StatTrailingLook statRowTrailingLook(const Vesk& vesk, const StatContent& content) {
    return {statValueColor(vesk), content.delta() && !isDimmed(vesk.state()), false};
}

}  // namespace nimbril
