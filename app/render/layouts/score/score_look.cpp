#include "app/render/layouts/score/score_look.h"

#include <algorithm>
#include <cmath>
#include <unicode/uchar.h>

#include "app/base/finite_decimal.h"
#include "app/base/utf8.h"
#include "app/model/unicode_text.h"
#include "app/render/components/spoken_state.h"
#include "app/render/layouts/expanded/expanded_row.h"

namespace nimbril {
namespace {

constexpr double kDimmedSide = 0.55;
constexpr std::size_t kNameCode = 3;
constexpr std::size_t kGlanceCode = 4;
constexpr std::size_t kRowCode = 3;

bool isNumericScalar(char32_t scalar) {
    return u_getIntPropertyValue(UChar32(scalar), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

std::string code(const ScoreSide& side, std::size_t length) {
    const std::string made = side.short_ ? *side.short_ : uppercased(prefixCharacters(side.name, kNameCode));
    return prefixCharacters(made, length);
}

}  // namespace

std::optional<double> leadingNumber(const ScoreSide& side) {
    std::size_t pos = 0;
    std::size_t end = 0;
    while (pos < side.score.size()) {
        const char32_t scalar = decodeUtf8(side.score, pos);
        if (scalar != U'.' && (scalar == kInvalidCodePoint || !isNumericScalar(scalar))) break;
        end = pos;
    }
    const auto number = finiteDecimal(std::string_view(side.score).substr(0, end));
    if (!number || !std::isfinite(*number)) return std::nullopt;
    return number;
}

std::optional<ScoreSide> emphasizedSide(const ScoreContent& content) {
    const auto& sides = content.sides;
    const auto active = std::find_if(sides.begin(), sides.end(), [](const ScoreSide& s) { return s.active == true; });
    if (active != sides.end()) return *active;
    if (std::any_of(sides.begin(), sides.end(), [](const ScoreSide& s) { return s.active == false; }))
        return std::nullopt;
    if (sides.empty()) return std::nullopt;
    std::vector<double> numbers;
    for (const ScoreSide& side : sides) {
        const auto number = leadingNumber(side);
        if (!number) return std::nullopt;
        numbers.push_back(*number);
    }
    const auto highest = std::max_element(numbers.begin(), numbers.end());
    if (std::count(numbers.begin(), numbers.end(), *highest) > 1) return std::nullopt;
    return sides[std::size_t(highest - numbers.begin())];
}

double sideOpacity(const ScoreContent& content, const ScoreSide& side, bool dimmed) {
    if (dimmed) return 1;
    const auto emphasized = emphasizedSide(content);
    return !emphasized || *emphasized == side ? 1 : kDimmedSide;
}

std::string glanceCode(const ScoreSide& side) { return code(side, kGlanceCode); }

std::string rowCode(const ScoreSide& side) { return code(side, kRowCode); }

std::optional<std::string> scoreMetaLine(const ScoreContent& content) {
    if (content.period && content.clock) return *content.period + " \xC2\xB7 " + *content.clock;
    if (content.period) return content.period;
    return content.clock;
}

std::optional<std::string> scoreTimeText(const ScoreContent& content, bool dimmed) {
    if (dimmed) return std::nullopt;
    return content.clock ? content.clock : content.period;
}

std::optional<std::string> scoreRowDetail(const VeskPayload& payload, const ScoreContent& content) {
    if (payload.subtitle) return payload.subtitle;
    if (content.event) return content.event;
    return scoreMetaLine(content);
}

bool scoreShowsActionsInTrailing(const Vesk& vesk, bool isRow, bool hovering) {
    return isRow && vesk.state() != VeskState::Attention && hovering && !vesk.payload.actions.empty();
}

std::string scoreAccessibilityLabel(const Vesk& vesk, const ScoreContent& content, double now) {
    const VeskState state = vesk.state();
    std::vector<std::string> phrases{vesk.payload.title};
    for (const ScoreSide& side : content.sides)
        phrases.push_back(side.name + " " + side.score + (side.active == true ? ", active" : ""));
    if (isDimmed(state))
        phrases.push_back(spokenUpdateAge(vesk, now));
    else if (auto meta = scoreMetaLine(content))
        phrases.push_back(*meta);
    if (content.event) phrases.push_back(*content.event);
    phrases.emplace_back(spokenStateWord(state));
    return joinedPhrases(phrases);
}

ScoreTransition scoreTransition(std::string_view score, bool reduceMotion) {
    if (reduceMotion) return ScoreTransition::Opacity;
    return finiteDecimal(score) ? ScoreTransition::Numeric : ScoreTransition::Opacity;
}

}  // namespace nimbril
