#include "app/layout/arrangement.h"

#include "app/layout/layout_key.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <unordered_map>

namespace nimbril {
namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

using KeySet = std::unordered_set<std::string_view>;

// The live cards in card order, indexed by card id and by source id. Each index keeps the first
// card of a key and chains the others in card order, so a lookup costs one hash probe.
class LiveCards {
public:
    explicit LiveCards(const std::vector<VeskPtr>& vesks) {
        m_cards.reserve(vesks.size());
        for (const VeskPtr& vesk : vesks) {
            if (vesk && vesk->state() != VeskState::Empty) m_cards.push_back(vesk);
        }
        auto before = [](const VeskPtr& a, const VeskPtr& b) { return comesBefore(*a, *b); };
        // The store hands its cards over already in this order; only other callers pay for a sort.
        if (!std::is_sorted(m_cards.begin(), m_cards.end(), before))
            std::stable_sort(m_cards.begin(), m_cards.end(), before);
        m_nextWithID.assign(m_cards.size(), kNone);
        m_nextOfSource.assign(m_cards.size(), kNone);
        m_firstWithID.reserve(m_cards.size());
        for (std::size_t i = m_cards.size(); i-- > 0;) {
            chain(m_firstWithID, m_nextWithID, m_cards[i]->payload.id, i);
            chain(m_firstOfSource, m_nextOfSource, m_cards[i]->source.id, i);
        }
    }

    const std::vector<VeskPtr>& cards() const { return m_cards; }
    bool hasID(std::string_view id) const { return m_firstWithID.contains(id); }

    // The cards whose id is the key, else the cards of the source the key names; in card order.
    std::vector<std::size_t> matches(std::string_view key) const {
        std::vector<std::size_t> found;
        if (auto byID = m_firstWithID.find(key); byID != m_firstWithID.end()) {
            for (std::size_t i = byID->second; i != kNone; i = m_nextWithID[i]) found.push_back(i);
        } else if (auto bySource = m_firstOfSource.find(key); bySource != m_firstOfSource.end()) {
            for (std::size_t i = bySource->second; i != kNone; i = m_nextOfSource[i]) found.push_back(i);
        }
        return found;
    }

    // A key's cards; a card with an item of its own is not repeated under its source's item.
    std::vector<std::size_t> vesksFor(std::string_view key, const KeySet& claims) const {
        std::vector<std::size_t> found = matches(key);
        if (!claims.contains(key)) {
            std::erase_if(found, [&](std::size_t i) { return claims.contains(m_cards[i]->payload.id); });
        }
        return found;
    }

    // The item keys that name one live card directly.
    template <typename Items>
    void claim(const Items& items, KeySet& claims) const {
        for (const auto& item : items) {
            if (hasID(item.key)) claims.insert(item.key);
        }
    }

private:
    static void chain(std::unordered_map<std::string_view, std::size_t>& first, std::vector<std::size_t>& next,
                      std::string_view key, std::size_t index) {
        auto [slot, inserted] = first.try_emplace(key, index);
        if (!inserted) {
            next[index] = slot->second;
            slot->second = index;
        }
    }

    std::vector<VeskPtr> m_cards;
    std::unordered_map<std::string_view, std::size_t> m_firstWithID;
    std::unordered_map<std::string_view, std::size_t> m_firstOfSource;
    std::vector<std::size_t> m_nextWithID;
    std::vector<std::size_t> m_nextOfSource;
};

struct EarChips {
    std::vector<Arrangement::Chip> shown;
    std::vector<Arrangement::Chip> overflow;
};

EarChips chipsFor(const std::vector<EarItem>& items, const LiveCards& live, const KeySet& claims,
                  const std::unordered_set<std::string>& needsSetup, const Arrangement::Describe& describe,
                  std::size_t maxChips) {
    std::vector<Arrangement::Chip> chips;
    for (const EarItem& item : items) {
        std::vector<std::size_t> cards = live.vesksFor(item.key, claims);
        if (cards.empty()) {
            if (item.rule != EarRule::Always || !needsSetup.contains(item.key) || !describe) continue;
            if (std::optional<VeskSource> source = describe(item.key))
                chips.push_back({item, setupPlaceholderVesk(item.key, *source), 1, true});
            continue;
        }
        std::size_t shown = kNone;
        for (std::size_t i : cards) {
            const Vesk& vesk = *live.cards()[i];
            bool qualifies = item.rule == EarRule::Always ||
                             (item.rule == EarRule::WhenActive && countsAsActive(vesk)) ||
                             (item.rule == EarRule::Alerts && countsAsAlert(vesk));
            if (qualifies) {
                shown = i;
                break;
            }
        }
        if (shown != kNone) chips.push_back({item, live.cards()[shown], cards.size(), false});
    }

    EarChips result;
    if (chips.size() <= maxChips) {
        result.shown = std::move(chips);
        return result;
    }
    // Alerting chips keep their place first; then the others, each group in item order.
    std::vector<bool> keep(chips.size(), false);
    std::size_t kept = 0;
    for (bool alerts : {true, false}) {
        for (std::size_t i = 0; i < chips.size() && kept < maxChips; ++i) {
            if (!keep[i] && countsAsAlert(*chips[i].vesk) == alerts) {
                keep[i] = true;
                ++kept;
            }
        }
    }
    for (std::size_t i = 0; i < chips.size(); ++i)
        (keep[i] ? result.shown : result.overflow).push_back(std::move(chips[i]));
    return result;
}

// An idle checklist with something left to do, or an idle note with something written, still
// deserves its chip.
bool hasWorkLeft(const VeskPayload& payload) {
    if (const auto* checklist = payload.content.as<ChecklistContent>()) return !checklist->left().empty();
    if (const auto* note = payload.content.as<NoteContent>()) return !note->lines().empty();
    return false;
}

bool sameVesk(const VeskPtr& a, const VeskPtr& b) { return a == b || (a && b && *a == *b); }

}  // namespace

bool sameVesks(const std::vector<VeskPtr>& a, const std::vector<VeskPtr>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameVesk);
}

bool operator==(const Arrangement::Chip& a, const Arrangement::Chip& b) {
    return a.item == b.item && a.count == b.count && a.needsSetup == b.needsSetup && sameVesk(a.vesk, b.vesk);
}

bool operator==(const Arrangement::PanelEntry& a, const Arrangement::PanelEntry& b) {
    return a.item == b.item && a.needsSetup == b.needsSetup && sameVesks(a.vesks, b.vesks);
}

bool operator==(const Arrangement& a, const Arrangement& b) {
    return a.left == b.left && a.right == b.right && a.leftOverflow == b.leftOverflow &&
           a.rightOverflow == b.rightOverflow && a.panel == b.panel && sameVesks(a.unplaced, b.unplaced);
}

Arrangement::Arrangement(const NotchLayout& layout, const std::vector<VeskPtr>& vesks,
                         const std::unordered_set<std::string>& needsSetup, const Describe& describe,
                         std::size_t maxChipsPerEar) {
    const LiveCards live(vesks);

    KeySet earClaims;
    live.claim(layout.left, earClaims);
    live.claim(layout.right, earClaims);
    KeySet panelClaims;
    live.claim(layout.panel, panelClaims);

    EarChips leftChips = chipsFor(layout.left, live, earClaims, needsSetup, describe, maxChipsPerEar);
    left = std::move(leftChips.shown);
    leftOverflow = std::move(leftChips.overflow);
    EarChips rightChips = chipsFor(layout.right, live, earClaims, needsSetup, describe, maxChipsPerEar);
    right = std::move(rightChips.shown);
    rightOverflow = std::move(rightChips.overflow);

    // A card is listed by the first panel entry that takes it.
    KeySet shownIDs;
    for (const PanelItem& item : layout.panel) {
        KeySet hidden(item.hiding.begin(), item.hiding.end());
        PanelEntry entry{item, {}, false};
        for (std::size_t i : live.vesksFor(item.key, panelClaims)) {
            const VeskPtr& vesk = live.cards()[i];
            if (hidden.contains(vesk->payload.id) || !shownIDs.insert(vesk->payload.id).second) continue;
            entry.vesks.push_back(vesk);
        }
        if (entry.vesks.empty()) {
            if (!needsSetup.contains(item.key)) continue;
            entry.needsSetup = true;
        }
        panel.push_back(std::move(entry));
    }

    const std::unordered_set<std::string> placed = layout.placedKeys();
    KeySet cardLevelSources;
    for (const std::string& key : placed) {
        std::string_view source;
        if (cardLevelSource(key, source)) cardLevelSources.insert(source);
    }
    auto isPlaced = [&](const Vesk& vesk) {
        return placed.contains(vesk.payload.id) || placed.contains(vesk.source.id) ||
               cardLevelSources.contains(vesk.source.id);
    };
    for (const VeskPtr& vesk : live.cards()) {
        if (shownIDs.contains(vesk->payload.id)) continue;
        if (!isPlaced(*vesk) || vesk->needsAttention()) unplaced.push_back(vesk);
    }
}

std::vector<VeskPtr> Arrangement::panelVesks() const {
    std::vector<VeskPtr> all;
    for (const PanelEntry& entry : panel) all.insert(all.end(), entry.vesks.begin(), entry.vesks.end());
    all.insert(all.end(), unplaced.begin(), unplaced.end());
    std::stable_partition(all.begin(), all.end(), [](const VeskPtr& vesk) { return vesk->needsAttention(); });
    return all;
}

bool countsAsActive(const Vesk& vesk) {
    switch (vesk.state()) {
        case VeskState::Running:
        case VeskState::Attention:
        case VeskState::Stalled:
            return true;
        case VeskState::Success:
        case VeskState::Failure:
            return vesk.isUnseenOutcome() || vesk.loudUntil.has_value();
        case VeskState::Idle:
            return hasWorkLeft(vesk.payload);
        case VeskState::Stale:
        case VeskState::Offline:
        case VeskState::Empty:
            return false;
    }
    return false;
}

bool countsAsAlert(const Vesk& vesk) {
    switch (vesk.payload.state) {
        case VeskState::Attention:
            return !vesk.isAcknowledged;
        case VeskState::Stalled:
        case VeskState::Failure:
            return !vesk.isAcknowledged || vesk.loudUntil.has_value();
        default:
            return false;
    }
}

}  // namespace nimbril
