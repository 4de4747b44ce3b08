#include "app/sources/builtins/pip/pip_mood_rules.h"

#include <algorithm>

namespace nimbril::PipMoodRules {
namespace {

constexpr int kDaysSearched = 3;

// The latest last state change among the cards in `state`.
std::optional<double> latestChange(const std::vector<VeskPtr>& cards, VeskState state) {
    std::optional<double> latest;
    for (const auto& card : cards)
        if (card && card->state() == state)
            latest = std::max(latest.value_or(card->stateChangedAt), card->stateChangedAt);
    return latest;
}

bool anyCard(const std::vector<VeskPtr>& cards, auto&& holds) {
    return std::any_of(cards.begin(), cards.end(), [&](const VeskPtr& card) { return card && holds(*card); });
}

bool isNight(double now, const Calendar& calendar) {
    const auto wake = calendar.atTimeOfDay(now, kWakeHour, 0);
    const auto bedtime = calendar.atTimeOfDay(now, kBedtimeHour, 0);
    return (wake && now < *wake) || (bedtime && now >= *bedtime);
}

}  // namespace

Outcome mood(const std::vector<VeskPtr>& cards, double now, std::optional<double> lovedUntil,
             std::optional<double> finishedListAt, const Calendar& calendar) {
    if (lovedUntil && *lovedUntil > now) return {PipMood::Love, lovedUntil};
    if (anyCard(cards,
                [](const Vesk& card) { return card.state() == VeskState::Attention && !card.payload.actions.empty(); }))
        return {PipMood::NeedsYou, std::nullopt};
    if (const auto failed = latestChange(cards, VeskState::Failure); failed && now - *failed < kOopsFor)
        return {PipMood::Oops, *failed + kOopsFor};
    auto succeeded = latestChange(cards, VeskState::Success);
    if (finishedListAt) succeeded = std::max(succeeded.value_or(*finishedListAt), *finishedListAt);
    if (succeeded && now - *succeeded < kCheerFor) return {PipMood::Cheer, *succeeded + kCheerFor};
    if (anyCard(cards, [](const Vesk& card) { return isWork(card); })) return {PipMood::Busy, std::nullopt};
    if (anyCard(cards, [](const Vesk& card) {
            const auto* media = card.payload.content.as<MediaContent>();
            return media && media->isPlaying;
        }))
        return {PipMood::Listening, std::nullopt};
    if (isNight(now, calendar)) return {PipMood::Sleepy, nextTimeOfDay(now, kWakeHour, calendar)};
    return {PipMood::Calm, nextTimeOfDay(now, kBedtimeHour, calendar)};
}

bool isWork(const Vesk& card) {
    if (card.state() != VeskState::Running) return false;
    const LayoutContent& content = card.payload.content;
    if (content.as<ProgressContent>()) return true;
    if (const auto* session = content.as<SessionContent>()) return !session->endedAt;
    if (const auto* countdown = content.as<CountdownContent>())
        return card.source.id == "builtin.timer" && !countdown->pausedRemaining;
    return false;
}

bool finishesList(const std::vector<VeskPtr>& cards, OpenItems& open) {
    OpenItems now;
    bool finished = false;
    for (const auto& card : cards) {
        const auto* list = card ? card->payload.content.as<ChecklistContent>() : nullptr;
        if (!list) continue;
        const std::size_t left = list->left().size();
        now[card->id()] = left;
        const auto before = open.find(card->id());
        if (left == 0 && !list->items.empty() && before != open.end() && before->second > 0) finished = true;
    }
    open = std::move(now);
    return finished;
}

std::optional<double> nextTimeOfDay(double now, int hour, const Calendar& calendar) {
    const auto today = calendar.day(now);
    if (!today) return std::nullopt;
    for (int ahead = 0; ahead < kDaysSearched; ++ahead) {
        const auto start = calendar.startOfDay(today->year, today->month, today->day + ahead);
        const auto at = start ? calendar.atTimeOfDay(*start, hour, 0) : std::nullopt;
        if (at && *at > now) return at;
    }
    return std::nullopt;
}

}  // namespace nimbril::PipMoodRules
