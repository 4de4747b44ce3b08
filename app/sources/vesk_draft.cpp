#include "app/sources/vesk_draft.h"

namespace nimbril {
namespace {

std::vector<Fact> cappedFacts(const std::vector<Fact>& facts)
{
    if (facts.size() <= kMaxCardFacts)
        return facts;
    return {facts.begin(), facts.begin() + kMaxCardFacts};
}

// The fields every built-in card shares; the shape fills in the rest.
VeskPayload basePayload(std::string id, std::int64_t seq, double emittedAt)
{
    VeskPayload payload;
    payload.v = 1;
    payload.id = std::move(id);
    payload.seq = seq;
    payload.emittedAt = emittedAt;
    payload.relay = VeskPayload::Relay::Deny;
    payload.quiet = false;
    return payload;
}

}  // namespace

std::string cardID(std::string_view sourceID, std::string_view key)
{
    std::string id(sourceID);
    id += '/';
    id += key;
    return id;
}

StatContent messageStatContent() { return StatContent{TypedValue::text(""), {}, {}, {}, {}}; }

VeskPayload VeskDraft::payload(std::string_view sourceID, std::int64_t seq, double emittedAt) const
{
    VeskPayload payload = basePayload(cardID(sourceID, key), seq, emittedAt);
    payload.staleAfter = staleAfter;
    payload.state = state;
    payload.title = title;
    payload.subtitle = subtitle;
    payload.icon = icon;
    payload.content = content;
    payload.facts = cappedFacts(facts);
    payload.actions = capped(actions);
    payload.url = url;
    return payload;
}

VeskPayload ShownVesk::payload(std::string id, std::int64_t seq, double emittedAt) const
{
    VeskPayload payload = basePayload(std::move(id), seq, emittedAt);
    payload.state = state;
    payload.title = title;
    payload.subtitle = subtitle;
    payload.icon = icon;
    payload.content = content;
    payload.facts = cappedFacts(facts);
    payload.actions = capped(actions);
    payload.short_ = short_;
    return payload;
}

}  // namespace nimbril
