#include "app/notch/peek/peek_model.h"

#include "app/base/local_api.h"
#include "app/design/formatting.h"
#include "app/model/list_content.h"
#include "app/model/session_content.h"
#include "app/model/stat_content.h"
#include "app/model/unicode_text.h"
#include "app/notch/peek/peek_text.h"

namespace nimbril {

namespace {

using Detail = PeekModel::Detail;
using Lead = PeekModel::Lead;

constexpr const char* kFallbackIcon = "circle.fill";

const ListItem* findItem(const Vesk& vesk, const std::optional<std::string>& itemID) {
    const auto* list = vesk.payload.content.as<ListContent>();
    if (!itemID || !list) return nullptr;
    for (const ListItem& item : list->items) {
        if (item.id == *itemID) return &item;
    }
    return nullptr;
}

// The card's own entry wins over its source's; an entry without a tint does not count.
std::optional<IconTint> tintOf(const Vesk& vesk, const NotchLayout& layout) {
    for (const std::string* key : {&vesk.payload.id, &vesk.source.id}) {
        const auto entry = layout.appearance.find(*key);
        if (entry != layout.appearance.end() && entry->second.tint) return entry->second.tint;
    }
    return vesk.source.color;
}

std::string joined(const std::vector<std::string>& pieces) {
    std::string out;
    for (const std::string& piece : pieces) {
        if (!out.empty()) out += " · ";
        out += piece;
    }
    return out;
}

Detail textOrNone(const std::optional<std::string>& text) {
    const std::string cleaned = text ? PeekText::clean(*text) : std::string();
    return cleaned.empty() ? Detail::none() : Detail::text(cleaned);
}

Tone trendTone(const StatContent& stat) {
    const std::optional<Trend> trend = stat.trend();
    const bool upIsGood = stat.upIsGood.value_or(true);
    if (trend == Trend::Up) return upIsGood ? Tone::Positive : Tone::Critical;
    if (trend == Trend::Down) return upIsGood ? Tone::Critical : Tone::Positive;
    return Tone::Neutral;
}

struct Inputs {
    const Vesk& vesk;
    const ListItem* item;
    VeskState state;
    std::string title;
    std::optional<std::string> rawSecond;
    std::optional<std::string> second;  // cleaned, never empty
    const NotchLayout& layout;
    const std::vector<Vesk>& others;
    const Vesk* pip;
    double now;
};

bool question(const Inputs& in, PeekModel& model) {
    if (in.state != VeskState::Attention || !in.rawSecond) return false;
    const std::optional<PeekText::Question> found = PeekText::question(*in.rawSecond);
    if (!found) return false;
    std::optional<std::string> context;
    if (found->prose) {
        model.headline = *found->prose;
        context = PeekText::context(in.vesk, in.title, in.item);
    }
    model.detail = Detail::code(found->code, std::move(context));
    return true;
}

bool agentWaiting(const Inputs& in, PeekModel& model) {
    if (in.state != VeskState::Attention || in.item || !in.vesk.payload.content.as<SessionContent>() || !in.second)
        return false;
    model.headline = *in.second;
    model.detail = Detail::text("in " + in.title);
    return true;
}

bool moneyOutcome(const Inputs& in, PeekModel& model) {
    if (in.state != VeskState::Success && in.state != VeskState::Failure) return false;
    std::optional<Lead> lead = PeekText::amount(in.vesk, in.item, in.state);
    if (!lead) return false;
    model.lead = std::move(*lead);
    if (in.item) {
        model.aside = PeekText::aside(in.others, in.vesk);
        model.detail = textOrNone(in.item->subtitle);
        return true;
    }
    model.detail = textOrNone(in.vesk.payload.subtitle);
    if (const auto* stat = in.vesk.payload.content.as<StatContent>()) model.series = PeekText::series(stat->series);
    model.seriesTone = in.state == VeskState::Failure ? Tone::Critical : Tone::Positive;
    return true;
}

bool figure(const Inputs& in, PeekModel& model) {
    const auto* stat = in.vesk.payload.content.as<StatContent>();
    if (in.item || !stat) return false;
    const std::optional<std::string> figure = PeekText::number(stat->value);
    if (!figure) return false;
    std::vector<std::string> rest;
    for (std::string& segment : PeekText::segments(in.vesk.payload.subtitle)) {
        if (lowercased(segment) != lowercased(*figure)) rest.push_back(std::move(segment));
    }
    if (rest.empty()) {
        model.lead = Lead{Lead::Number{*figure, std::nullopt}};
        model.detail = Detail::none();
    } else {
        std::optional<std::string> caption;
        if (!in.title.empty()) caption = in.title;
        model.lead = Lead{Lead::Number{*figure, std::move(caption)}};
        model.headline = rest.front();
        rest.erase(rest.begin());
        model.detail = rest.size() >= 2 ? Detail::text(joined(rest)) : Detail::none();
    }
    model.series = PeekText::series(stat->series);
    model.seriesTone = trendTone(*stat);
    return true;
}

bool finishedSession(const Inputs& in, PeekModel& model) {
    const auto* session = in.vesk.payload.content.as<SessionContent>();
    if (in.item || !session || in.state != VeskState::Success) return false;
    if (in.pip) {
        const std::string icon = in.pip->payload.icon.value_or(in.pip->source.icon.value_or(kFallbackIcon));
        model.lead = Lead{Lead::Pip{icon, tintOf(*in.pip, in.layout)}};
    } else {
        model.lead = Lead{Lead::Mark{VeskState::Success}};
    }
    model.headline = in.title + " is done";
    std::vector<std::string> pieces = PeekText::segments(in.vesk.payload.subtitle);
    const double elapsed = session->endedAt.value_or(in.now) - session->startedAt;
    if (elapsed >= 1) pieces.push_back(Formatting::duration(elapsed, Formatting::Density::regular));
    model.detail = pieces.empty() ? Detail::none() : Detail::text(joined(pieces));
    return true;
}

}  // namespace

PeekModel PeekModel::make(const Vesk& vesk, const std::optional<std::string>& itemID, const NotchLayout& layout,
                          const std::vector<Vesk>& others, const Vesk* pip, double now) {
    const ListItem* item = findItem(vesk, itemID);
    const VeskState state = item && item->state ? *item->state : vesk.state();
    Inputs in{vesk,         item,         state,  PeekText::clean(item ? item->title : vesk.payload.title),
              std::nullopt, std::nullopt, layout, others,
              pip,          now};
    in.rawSecond = item ? PeekText::itemLine(*item) : PeekText::secondLine(vesk.payload, now);
    if (in.rawSecond) {
        std::string cleaned = PeekText::clean(*in.rawSecond);
        if (!cleaned.empty()) in.second = std::move(cleaned);
    }

    PeekModel model;
    model.source.name = PeekText::clean(vesk.source.title);
    if (model.source.name.empty()) model.source.name = in.title;
    model.source.icon = vesk.source.icon.value_or(vesk.payload.icon.value_or(kFallbackIcon));
    model.source.tint = tintOf(vesk, layout);
    model.status = PeekText::status(vesk, item, state);
    model.headline = in.title.empty() ? model.source.name : in.title;
    model.detail = in.second ? Detail::text(*in.second) : Detail::none();

    const bool choices = !item && vesk.source.id == local_api::kWebhookSourceID;
    const Buttons pair = buttons(item ? item->actions : vesk.payload.buttons(), state, choices);
    model.primary = pair.primary;
    model.secondary = pair.secondary;

    question(in, model) || agentWaiting(in, model) || moneyOutcome(in, model) || figure(in, model) ||
        finishedSession(in, model);

    model.detail = PeekText::dropping(model.detail, model.status ? std::optional(model.status->text) : std::nullopt);
    return model;
}

PeekModel::Buttons PeekModel::buttons(const std::vector<VeskAction>& actions, VeskState state, bool choices) {
    std::vector<const VeskAction*> candidates;
    for (const VeskAction& action : actions) {
        if (!action.isQuick()) candidates.push_back(&action);
    }
    const auto destructive = [](const VeskAction* a) { return a->role == VeskAction::Role::Destructive; };
    const VeskAction* first = nullptr;
    for (const VeskAction* action : candidates) {
        if (!destructive(action) && !action->confirm.value_or(false)) {
            first = action;
            break;
        }
    }
    for (const VeskAction* action : candidates) {
        if (first) break;
        if (!destructive(action)) first = action;
    }
    if (!first) return {};
    if (state != VeskState::Attention) return {*first, std::nullopt};

    std::vector<const VeskAction*> rest;
    const std::string firstKey = first->key();
    for (const VeskAction* action : candidates) {
        if (!action->input && action->key() != firstKey) rest.push_back(action);
    }
    for (const VeskAction* action : rest) {
        if (destructive(action)) return {*first, *action};
    }
    if (choices) {
        for (const VeskAction* action : rest) {
            if (!action->url && !action->copy) return {*first, *action};
        }
    }
    return {*first, std::nullopt};
}

}  // namespace nimbril
