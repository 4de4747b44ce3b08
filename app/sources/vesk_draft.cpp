#include "app/sources/vesk_draft.h"

namespace nimbril {
namespace {

std::vector<Fact> cappedFacts(const std::vector<Fact>& facts) {
    if (facts.size() <= kMaxCardFacts) return facts;
    return {facts.begin(), facts.begin() + kMaxCardFacts};
}

// The fields every built-in card shares, and those both shapes carry.
template <typename Shape>
VeskPayload basePayload(const Shape& shape, std::string id, std::int64_t seq, double emittedAt) {
    VeskPayload payload;
    payload.v = 1;
    payload.id = std::move(id);
    payload.seq = seq;
    payload.emittedAt = emittedAt;
    payload.relay = VeskPayload::Relay::Deny;
    payload.quiet = false;
    payload.state = shape.state;
    payload.title = shape.title;
    payload.subtitle = shape.subtitle;
    payload.icon = shape.icon;
    payload.content = shape.content;
    payload.facts = cappedFacts(shape.facts);
    payload.actions = capped(shape.actions);
    return payload;
}

}  // namespace

std::string cardID(std::string_view sourceID, std::string_view key) {
    std::string id(sourceID);
    id += '/';
    id += key;
    return id;
}

StatContent messageStatContent() { return StatContent{TypedValue::text(""), {}, {}, {}, {}}; }

VeskPayload VeskDraft::payload(std::string_view sourceID, std::int64_t seq, double emittedAt) const {
    VeskPayload payload = basePayload(*this, cardID(sourceID, key), seq, emittedAt);
    payload.staleAfter = staleAfter;
    payload.url = url;
    return payload;
}

VeskPayload ShownVesk::payload(std::string id, std::int64_t seq, double emittedAt) const {
    VeskPayload payload = basePayload(*this, std::move(id), seq, emittedAt);
    payload.short_ = short_;
    return payload;
}

}  // namespace nimbril
