#include "app/render/layouts/meter/meter_texts.h"

#include <vector>

#include "app/design/formatting.h"
#include "app/model/unicode_text.h"
#include "app/render/components/relative_time.h"
#include "app/render/components/spoken_state.h"

namespace nimbril::MeterText {

namespace {

constexpr std::string_view kDot = " \u00B7 ";
constexpr std::size_t kLongestShownLabel = 6;

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) text += separator;
        text += part;
    }
    return text;
}

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

std::string percent(double fraction, std::string_view locale) {
    return Formatting::string(TypedValue::percent(fraction, 0), Formatting::Density::regular, locale);
}

std::optional<std::string> shortLabel(std::string_view label) {
    const std::string lowered = lowercased(label);
    if (lowered == "session") return "5h";
    if (lowered == "week") return "wk";
    if (lowered == "month") return "mo";
    if (lowered == "day") return "day";
    // A span such as "24-hour" or "7-day", written short as "24h" and "7d".
    std::size_t digits = 0;
    while (digits < label.size() && label[digits] >= '0' && label[digits] <= '9') ++digits;
    if (digits > 0) {
        const std::string_view span = label.substr(digits);
        if (span == "-hour") return std::string(label.substr(0, digits)) + "h";
        if (span == "-day") return std::string(label.substr(0, digits)) + "d";
    }
    if (characterCount(label) <= kLongestShownLabel) return std::string(label);
    return std::nullopt;
}

std::optional<std::string> summary(const MeterContent& content, const TextClock& clock) {
    if (content.meters.empty()) return std::nullopt;
    const Meter& first = content.meters.front();
    std::vector<std::string> parts;
    if (auto text = caption(first, false, clock)) {
        // A plural label takes "reset": "Credits reset Tue 3 PM", but "Class resets".
        if (endsWith(first.label, "s") && !endsWith(first.label, "ss") && text->starts_with("resets"))
            text->erase(5, 1);
        parts.push_back(first.label + " " + *text);
    } else if (content.meters.size() >= 2) {
        parts.push_back(first.label);
    } else {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < content.meters.size(); ++i)
        parts.push_back(content.meters[i].label + " " + percent(content.meters[i].fraction, clock.locale));
    return joined(parts, kDot);
}

std::string accessibilityLabel(const Vesk& vesk, const MeterContent& content, const TextClock& clock) {
    std::vector<std::string> parts{vesk.payload.title};
    if (vesk.payload.subtitle) parts.push_back(*vesk.payload.subtitle);
    for (const Meter& meter : content.meters) {
        parts.push_back(meter.label + " " + percent(meter.fraction, clock.locale) + " used");
        if (auto text = caption(meter, true, clock)) parts.push_back(*text);
    }
    const VeskState state = vesk.state();
    if (isDimmed(state)) parts.push_back(relativeTimeText("updated ", vesk.receivedAt, clock.now));
    parts.emplace_back(spokenStateWord(state));
    return joined(parts, ", ");
}

}  // namespace nimbril::MeterText
