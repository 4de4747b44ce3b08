#include "app/render/components/tile_texts.h"

#include "app/render/components/spoken_state.h"

#include "app/base/ascii.h"
#include "app/design/formatting.h"
#include "app/design/meter_text.h"
#include "app/model/layout_content.h"
#include "app/model/unicode_text.h"

#include <algorithm>
#include <cmath>

namespace nimbril {
namespace {

bool present(const std::optional<std::string>& text) { return text && !text->empty(); }

bool isActionOnly(const VeskPayload& payload) {
    const StatContent* stat = payload.content.as<StatContent>();
    if (!stat) return false;
    const auto* text = std::get_if<TypedValue::Text>(&stat->value.storage);
    return text && text->value.empty();
}

std::string count(std::int64_t n, std::string_view one, std::string_view many) {
    return n == 1 ? "1 " + std::string(one) : std::to_string(n) + " " + std::string(many);
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) text += separator;
        text += part;
    }
    return text;
}

std::optional<std::string> progressDetail(const ProgressContent& progress) {
    if (const auto pipeline = progress.pipeline(); pipeline && !pipeline->empty()) {
        auto current = std::find_if(pipeline->begin(), pipeline->end(), [](const Stage& s) { return s.isCurrent(); });
        const Stage& stage = current != pipeline->end() ? *current : pipeline->back();
        return present(stage.detail) ? stage.name + std::string(kTileSeparator) + *stage.detail : stage.name;
    }
    if (progress.step) return progress.step;
    if (progress.stepIndex && progress.stepCount)
        return "Step " + std::to_string(*progress.stepIndex) + " of " + std::to_string(*progress.stepCount);
    return std::nullopt;
}

std::string scoreDetail(const ScoreContent& score) {
    std::vector<std::string> names;
    for (const ScoreSide& side : score.sides) {
        if (side.short_) {
            names.push_back(*side.short_);
        } else {
            names.push_back(asciiUppercased(prefixCharacters(side.name, 3)));
        }
    }
    std::string text = joined(names, "\u2013");
    if (const auto& when = score.clock ? score.clock : score.period) text += std::string(kTileSeparator) + *when;
    return text;
}

std::string monthDetail(const MonthContent& month) {
    const auto found = month.counts.find(month.today);
    const std::int64_t events = found == month.counts.end() ? 0 : found->second;
    if (events <= 0) return "Nothing on today";
    return events == 1 ? "1 event today" : std::to_string(events) + " events today";
}

}  // namespace

TileFlags tileFlags(const Vesk& vesk) {
    const VeskPayload& payload = vesk.payload;
    TileFlags flags;
    flags.isActionOnly = isActionOnly(payload);
    flags.isSetup = flags.isActionOnly && present(payload.subtitle) && !payload.actions.empty();
    flags.invitesStart = vesk.state() == VeskState::Idle &&
                         std::any_of(payload.actions.begin(), payload.actions.end(), [](const VeskAction& a) {
                             return a.role == VeskAction::Role::Primary && a.icon && !a.input;
                         });
    const std::vector<VeskAction> buttons = payload.buttons();
    flags.isSwitch = payload.switchIsOn().has_value() ||
                     (!buttons.empty() && !buttons.front().input &&
                      (buttons.front().icon == "pause.fill" || buttons.front().icon == "play.fill"));
    flags.showsButton =
        !flags.isSetup && (vesk.needsAttention() || flags.isActionOnly || flags.invitesStart || flags.isSwitch);
    return flags;
}

TileForm tileForm(const Vesk& vesk) {
    const LayoutContent& content = vesk.payload.content;
    if (content.as<MediaContent>()) return TileForm::media;
    const TileFlags flags = tileFlags(vesk);
    if (flags.isSetup) return TileForm::setup;
    if (flags.isActionOnly) return TileForm::actionOnly;
    if (content.as<NoteContent>()) return TileForm::note;
    if (const auto* meter = content.as<MeterContent>(); meter && meter->meters.size() >= 2 && !isDimmed(vesk.state()))
        return TileForm::meter;
    return TileForm::value;
}

TileValueLine tileValueLine(const Vesk& vesk) {
    const LayoutContent& content = vesk.payload.content;
    if (const auto* progress = content.as<ProgressContent>())
        return progress->pipeline() ? TileValueLine::pipeline : TileValueLine::text;
    switch (content.layout()) {
        case Layout::List:
        case Layout::Score:
        case Layout::Month:
            return TileValueLine::text;
        case Layout::Stat:
            return TileValueLine::stat;
        case Layout::Meter:
            return TileValueLine::meter;
        case Layout::Countdown:
            return TileValueLine::countdown;
        case Layout::Clips:
            return TileValueLine::clips;
        case Layout::Files:
            return TileValueLine::files;
        case Layout::Checklist:
            return TileValueLine::checklist;
        case Layout::Session:
            return TileValueLine::session;
        case Layout::Progress:
        case Layout::Media:
        case Layout::Note:
            break;
    }
    return TileValueLine::none;
}

TileValueColor tileValueColor(const Vesk& vesk) {
    const VeskState state = vesk.state();
    if (state == VeskState::Stale || state == VeskState::Offline) return TileValueColor::tertiary;
    if (vesk.payload.switchIsOn() == false) return TileValueColor::secondary;
    return TileValueColor::primary;
}

std::vector<TileHeader> tileHeaderCandidates(const Vesk& vesk) {
    const VeskPayload& payload = vesk.payload;
    std::vector<TileHeader> candidates{{payload.title, true}};
    if (present(payload.short_)) candidates.push_back({*payload.short_, true});
    if (!replacesIcon(vesk.state())) candidates.push_back({payload.title, false});
    candidates.push_back({payload.title, true});
    return candidates;
}

std::optional<VeskAction> tileAction(const Vesk& vesk, const std::optional<std::string>& preferring) {
    std::vector<VeskAction> candidates;
    for (const VeskAction& action : vesk.payload.buttons()) {
        if (action.icon && action.role != VeskAction::Role::Destructive && !action.confirm.value_or(false) &&
            !action.input)
            candidates.push_back(action);
    }
    if (preferring) {
        for (const VeskAction& action : candidates)
            if (action.id == *preferring) return action;
    }
    for (const VeskAction& action : candidates)
        if (action.role == VeskAction::Role::Primary) return action;
    if (!candidates.empty()) return candidates.front();
    return std::nullopt;
}

std::optional<std::string> tileValueText(const Vesk& vesk, const Calendar& calendar) {
    const LayoutContent& content = vesk.payload.content;
    if (const auto* progress = content.as<ProgressContent>()) {
        if (progress->pipeline()) return std::nullopt;
        if (progress->fraction)
            return Formatting::string(TypedValue::percent(*progress->fraction), Formatting::Density::compact);
        return progress->step.value_or("Working");
    }
    if (const auto* list = content.as<ListContent>())
        return Formatting::string(list->glanceValue(), Formatting::Density::compact);
    if (const auto* score = content.as<ScoreContent>()) {
        std::vector<std::string> scores;
        for (const ScoreSide& side : score->sides) scores.push_back(side.score);
        return joined(scores, "\u2013");
    }
    if (const auto* month = content.as<MonthContent>()) {
        const std::optional<double> day = MonthContent::date(month->today, calendar);
        if (!day) return "\u2014";
        return Formatting::withSkeleton(*day, "EEEd", calendar.timeZoneId());
    }
    return std::nullopt;
}

TypedValue meterTileValue(const MeterContent& meter) {
    return TypedValue::percent(meter.meters.empty() ? 0 : meter.meters.front().fraction, 0);
}

int tileHiddenStages(const ProgressContent& progress) {
    const std::size_t stages = progress.pipeline() ? progress.stages->size() : 0;
    return int(std::max(stages, kTileStripStages) - kTileStripStages);
}

TileTrend tileTrend(const Vesk& vesk) {
    const auto* stat = vesk.payload.content.as<StatContent>();
    if (!stat) return {};
    const auto trend = stat->trend();
    return {.shown = trend && !isDimmed(vesk.state()),
            .trend = trend.value_or(Trend::Flat),
            .upIsGood = stat->upIsGood.value_or(true)};
}

std::string listSummary(const ListContent& list) {
    static constexpr std::pair<VeskState, std::string_view> kWords[] = {{VeskState::Attention, "need you"},
                                                                        {VeskState::Failure, "failing"},
                                                                        {VeskState::Stalled, "stalled"},
                                                                        {VeskState::Running, "running"},
                                                                        {VeskState::Success, "done"}};
    std::vector<std::string> parts;
    for (const auto& [state, word] : kWords) {
        const auto n = std::count_if(list.items.begin(), list.items.end(),
                                     [state = state](const ListItem& item) { return item.state == state; });
        if (n > 0) parts.push_back(std::to_string(n) + " " + std::string(word));
    }
    if (!parts.empty()) {
        parts.resize(std::min<std::size_t>(parts.size(), 2));
        return joined(parts, kTileSeparator);
    }
    return count(list.total.value_or(std::int64_t(list.items.size())), "item", "items");
}

std::optional<std::string> tileDetailFallback(const Vesk& vesk, const Calendar& calendar) {
    const LayoutContent& content = vesk.payload.content;
    if (const auto* stat = content.as<StatContent>()) {
        if (const auto delta = stat->delta()) {
            std::string text = Formatting::signedDelta(*delta, stat->value, Formatting::Density::compact);
            if (stat->period) text += " " + *stat->period;
            return text;
        }
        return stat->period;
    }
    if (const auto* progress = content.as<ProgressContent>()) return progressDetail(*progress);
    if (const auto* session = content.as<SessionContent>()) return session->agent;
    if (const auto* list = content.as<ListContent>()) return listSummary(*list);
    if (const auto* score = content.as<ScoreContent>()) return scoreDetail(*score);
    if (const auto* countdown = content.as<CountdownContent>())
        return Formatting::clock(countdown->target, calendar.timeZoneId());
    if (const auto* meter = content.as<MeterContent>()) {
        if (meter->meters.empty()) return std::nullopt;
        return meter->meters.front().label;
    }
    if (const auto* checklist = content.as<ChecklistContent>()) {
        if (checklist->items.empty()) return "Nothing on it yet";
        // A tick the person just gave counts before the source answers it.
        if (const auto next = checklist->shown(vesk.pressed).next()) return next->title;
        return "All done";
    }
    if (const auto* files = content.as<FilesContent>())
        return count(std::int64_t(files->files.size()), "file", "files");
    if (const auto* clips = content.as<ClipsContent>())
        return count(std::int64_t(clips->clips.size()), "copy", "copies");
    if (const auto* month = content.as<MonthContent>()) {
        if (month->notice) return month->notice->text;
        if (month->datesOnly) return std::nullopt;
        return monthDetail(*month);
    }
    return std::nullopt;
}

std::optional<std::string> tileDetail(const Vesk& vesk, const Calendar& calendar, double now) {
    const VeskPayload& payload = vesk.payload;
    if (const auto* meter = payload.content.as<MeterContent>();
        meter && !meter->meters.empty() && !vesk.needsAttention()) {
        const Meter& first = meter->meters.front();
        const auto caption = MeterText::caption(
            first, false, {.now = now, .timeZone = calendar.timeZoneId(), .locale = calendar.localeId()});
        return caption ? first.label + std::string(kTileSeparator) + *caption : first.label;
    }
    if (payload.layout() != Layout::Clips && present(payload.subtitle))
        return Formatting::withoutCodeMarks(*payload.subtitle);
    return tileDetailFallback(vesk, calendar);
}

std::string tileSpokenLabel(const Vesk& vesk, const Calendar& calendar, double now) {
    std::string label = vesk.payload.title;
    const auto add = [&label](const std::optional<std::string>& part) {
        if (!part || part->empty()) return;
        if (!label.empty()) label += ", ";
        label += *part;
    };
    if (tileValueLine(vesk) == TileValueLine::text) add(tileValueText(vesk, calendar));
    add(tileDetail(vesk, calendar, now));
    add(std::string(spokenStateWord(vesk.state())));
    return label;
}

std::vector<std::string> tileDetailCandidates(const std::string& detail) {
    std::vector<std::string> candidates{detail};
    const std::size_t cut = detail.find(kTileSeparator);
    if (cut != std::string::npos && cut > 0) candidates.push_back(detail.substr(0, cut));
    return candidates;
}

}  // namespace nimbril
