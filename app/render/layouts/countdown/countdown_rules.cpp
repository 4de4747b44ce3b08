#include "app/render/layouts/countdown/countdown_rules.h"

#include <algorithm>
#include <cmath>

#include "app/base/utf8.h"
#include "app/design/formatting.h"
#include "app/render/components/spoken_state.h"
#include "app/render/layouts/countdown/countdown_phrase.h"

namespace nimbril::CountdownRules {
namespace {

// A failure or outage reported this close to the target is the countdown ending, not a fault
// along the way.
constexpr double kClosingWindow = 2.0;
constexpr double kWarningWindow = 60;
constexpr double kJustNow = 45;
constexpr std::string_view kFactSeparator = " \u00b7 ";

bool hasDigit(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool isTimer(const CountdownContent& content) {
    return content.showsSeconds.value_or(false) || content.pausedRemaining.has_value();
}

std::optional<bool> isFrozenTimer(const CountdownContent& content, VeskState state) {
    if (!content.pausedRemaining) return std::nullopt;
    return state == VeskState::Idle;
}

bool isClosed(const Vesk& vesk, const CountdownContent& content) {
    if (isTimer(content)) return false;
    const VeskState state = vesk.state();
    if (state == VeskState::Empty) return true;
    if (state != VeskState::Failure && state != VeskState::Offline) return false;
    return std::abs(content.target - vesk.payload.emittedAt) < kClosingWindow;
}

DateParts dateParts(std::string_view timeOfDay) {
    const std::size_t space = timeOfDay.rfind(' ');
    if (space != std::string_view::npos) {
        const std::string_view tail = timeOfDay.substr(space + 1);
        if (!tail.empty() && codePointCount(tail) < 5 && !hasDigit(tail))
            return {std::string(timeOfDay.substr(0, space)), std::string(tail)};
    }
    return {std::string(timeOfDay), std::nullopt};
}

DateParts dateParts(double date) { return dateParts(Formatting::clock(date, std::nullopt)); }

std::optional<double> ringFraction(double target, std::optional<double> startedAt, double now) {
    if (!startedAt) return std::nullopt;
    const double total = target - *startedAt;
    if (!(total > 0)) return 1.0;
    const double share = (now - *startedAt) / total;
    if (std::isnan(share)) return 0.0;
    return std::clamp(share, 0.0, 1.0);
}

Tone ringTone(Tone tone, bool dimmed, double target, double now) {
    if (dimmed || tone != Tone::Neutral) return tone;
    const double left = target - now;
    return left > 0 && left <= kWarningWindow ? Tone::Warning : Tone::Neutral;
}

std::vector<std::string> timerFacts(const std::optional<std::string>& subtitle) {
    std::vector<std::string> facts;
    const std::string_view text = subtitle ? std::string_view(*subtitle) : std::string_view();
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t cut = text.find(kFactSeparator, start);
        if (cut == std::string_view::npos) cut = text.size();
        if (cut > start) facts.emplace_back(text.substr(start, cut - start));
        start = cut + kFactSeparator.size();
    }
    return facts;
}

std::string spokenLabel(const Vesk& vesk, const CountdownContent& content, double now) {
    const VeskPayload& payload = vesk.payload;
    const VeskState state = vesk.state();
    std::vector<std::string> parts{payload.title};
    if (payload.subtitle) parts.push_back(*payload.subtitle);
    if (!isTimer(content)) {
        parts.push_back(Formatting::clock(content.target, std::nullopt));
        if (isDimmed(state)) {
            const double age = now - vesk.receivedAt;
            parts.push_back("updated " + (age < kJustNow
                                              ? std::string("just now")
                                              : Formatting::duration(age, Formatting::Density::compact) + " ago"));
        } else {
            parts.push_back(countdownPhrase(content.target - now, Formatting::Density::regular, false,
                                            content.endsAtTarget.value_or(false)));
        }
    } else {
        const double left = content.pausedRemaining ? *content.pausedRemaining : content.target - now;
        parts.push_back(Formatting::duration(std::max(left, 0.0), Formatting::Density::regular) + " left");
        if (isFrozenTimer(content, state) == false) parts.push_back("paused");
    }
    parts.emplace_back(spokenStateWord(state));
    std::string label;
    for (const std::string& part : parts) {
        if (!label.empty()) label += ", ";
        label += part;
    }
    return label;
}

}  // namespace nimbril::CountdownRules
