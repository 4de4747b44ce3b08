#include "app/render/layouts/session/session_texts.h"

#include <algorithm>

#include "app/model/unicode_text.h"
#include "app/render/components/periodic_schedule.h"
#include "app/render/components/spoken_state.h"

namespace nimbril::SessionTexts {

namespace {

using Formatting::Density;

constexpr double kDay = 86400;

bool showsSeconds(const SessionContent& content) { return content.showsSeconds.value_or(false); }

std::string spanText(const SessionContent& content, Density style, double span) {
    if (showsSeconds(content) || (style == Density::regular && span < kDay)) return Formatting::stopwatch(span);
    return Formatting::duration(span, Density::compact);
}

// The first `head` and last `tail` characters around "…", for titles of `from` characters on.
std::string shortened(const std::string& title, std::size_t from, std::size_t head, std::size_t tail) {
    std::vector<std::string_view> characters;
    forEachCharacter(title, [&](std::string_view c) { characters.push_back(c); });
    if (characters.size() < from) return title;
    std::string out;
    for (std::size_t i = 0; i < head; ++i) out += characters[i];
    out += "\u2026";
    for (std::size_t i = characters.size() - tail; i < characters.size(); ++i) out += characters[i];
    return out;
}

}  // namespace

double tickInterval(const SessionContent& content, TimeCadence cadence) {
    return cadence == TimeCadence::Minute && !showsSeconds(content) ? 60 : 1;
}

std::string elapsed(const SessionContent& content, TimeCadence cadence, Density style, double now) {
    if (content.endedAt) return spanText(content, style, *content.endedAt - content.startedAt);
    const double tick = PeriodicSchedule::current(content.startedAt, tickInterval(content, cadence), now);
    return spanText(content, style, tick - content.startedAt);
}

bool isPaused(const SessionContent& content, VeskState state) { return content.isPausedStopwatch(state); }

std::string rowTitle(const std::string& title) { return shortened(title, 31, 14, 15); }
std::string heroTitle(const std::string& title) { return shortened(title, 41, 19, 20); }

HeroBlock heroBlock(const Vesk& vesk, const SessionContent& content) {
    if (!content.agent && showsSeconds(content)) return HeroBlock::Stopwatch;
    const VeskState state = vesk.state();
    if (state == VeskState::Attention && vesk.payload.subtitle) return HeroBlock::Question;
    return isDimmed(state) ? HeroBlock::Dimmed : HeroBlock::Live;
}

std::vector<std::string> stopwatchFacts(const Vesk& vesk) {
    std::vector<std::string> facts;
    const std::string subtitle = vesk.payload.subtitle.value_or("");
    const std::string separator = " \u00b7 ";
    std::size_t start = 0;
    while (start <= subtitle.size()) {
        const std::size_t end = std::min(subtitle.find(separator, start), subtitle.size());
        if (end > start) facts.push_back(subtitle.substr(start, end - start));
        start = end + separator.size();
    }
    return facts;
}

bool hasCode(const std::string& text) {
    const auto runs = Formatting::renderInlineCode(text);
    return std::any_of(runs.begin(), runs.end(),
                       [](const Formatting::InlineRun& run) { return run.kind == Formatting::InlineRun::Kind::code; });
}

std::string glanceColor(const Vesk& vesk, const SessionContent& content) {
    const VeskState state = vesk.state();
    if (state == VeskState::Stale || state == VeskState::Offline) return "tertiary";
    if (isPaused(content, state)) return "secondary";
    return "primary";
}

std::string spokenLabel(const Vesk& vesk, const SessionContent& content, double now) {
    std::vector<std::string> parts;
    // A title that already opens with the agent's name (the panel names the first card of a
    // source by it, "Cursor · f149") says it once.
    const std::string& title = vesk.payload.title;
    const bool titleNamesAgent = content.agent && title.starts_with(*content.agent) &&
                                 (title.size() == content.agent->size() || title[content.agent->size()] == ' ');
    if (content.agent && !titleNamesAgent) parts.push_back(*content.agent);
    parts.push_back(title);
    if (vesk.payload.subtitle) parts.push_back(*vesk.payload.subtitle);
    const VeskState state = vesk.state();
    if (isDimmed(state))
        parts.push_back(relativeTimeText("updated ", vesk.receivedAt, now));
    else
        parts.push_back(Formatting::duration(content.endedAt.value_or(now) - content.startedAt, Density::regular));
    parts.emplace_back(spokenStateWord(state));
    std::string label;
    for (const std::string& part : parts) label += (label.empty() ? "" : ", ") + part;
    return label;
}

}  // namespace nimbril::SessionTexts
