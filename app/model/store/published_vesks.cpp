#include "app/model/store/published_vesks.h"

#include <algorithm>
#include <optional>

namespace nimbril {
namespace {

bool ptrComesBefore(const VeskPtr& a, const VeskPtr& b) { return comesBefore(*a, *b); }

// Marks one longest strictly increasing subsequence of `values` (patience sorting, n log n).
std::vector<bool> longestIncreasingRun(const std::vector<std::size_t>& values) {
    std::vector<std::size_t> tails;  // index into `values` of the smallest tail of each length
    std::vector<std::ptrdiff_t> previous(values.size(), -1);
    for (std::size_t i = 0; i < values.size(); ++i) {
        auto it = std::lower_bound(tails.begin(), tails.end(), values[i],
                                   [&](std::size_t tail, std::size_t value) { return values[tail] < value; });
        if (it != tails.begin()) previous[i] = static_cast<std::ptrdiff_t>(*(it - 1));
        if (it == tails.end())
            tails.push_back(i);
        else
            *it = i;
    }
    std::vector<bool> marked(values.size(), false);
    for (std::ptrdiff_t i = tails.empty() ? -1 : static_cast<std::ptrdiff_t>(tails.back()); i >= 0; i = previous[i])
        marked[static_cast<std::size_t>(i)] = true;
    return marked;
}

// How many of the sorted `places` lie before `place`.
std::size_t countBefore(const std::vector<std::size_t>& places, std::size_t place) {
    return static_cast<std::size_t>(std::lower_bound(places.begin(), places.end(), place) - places.begin());
}

}  // namespace

VeskPtr PublishedVesks::find(const std::string& id) const {
    auto it = m_byID.find(id);
    return it == m_byID.end() ? nullptr : it->second;
}

std::size_t PublishedVesks::positionOf(const Vesk& card) const {
    // The list is sorted by its own copies and the order is total, so the card's own key
    // finds it; the linear search only guards against a broken invariant.
    auto it = std::lower_bound(m_list.begin(), m_list.end(), card,
                               [](const VeskPtr& entry, const Vesk& key) { return comesBefore(*entry, key); });
    if (it != m_list.end() && (*it)->id() == card.id()) return static_cast<std::size_t>(it - m_list.begin());
    auto linear =
        std::find_if(m_list.begin(), m_list.end(), [&](const VeskPtr& entry) { return entry->id() == card.id(); });
    return static_cast<std::size_t>(linear - m_list.begin());
}

void PublishedVesks::erase(const Vesk& card) {
    const std::size_t position = positionOf(card);
    if (position < m_list.size()) m_list.erase(m_list.begin() + static_cast<std::ptrdiff_t>(position));
    m_byID.erase(card.id());
}

void PublishedVesks::insert(VeskPtr card) {
    auto it = std::upper_bound(m_list.begin(), m_list.end(), card, ptrComesBefore);
    m_byID[card->id()] = card;
    m_list.insert(it, std::move(card));
}

VeskListChange PublishedVesks::describeTouched(const std::vector<Touched>& touched) {
    // Only touched cards can leave their place: the others keep their order in both lists. A
    // card in both lists stays put when the same number of untouched cards stand before it in
    // both, and it keeps its order among the touched cards that share that gap.
    std::vector<std::size_t> touchedBefore;
    std::vector<std::size_t> touchedAfter;
    for (const Touched& t : touched) {
        if (t.before) touchedBefore.push_back(*t.before);
        if (t.after) touchedAfter.push_back(*t.after);
    }
    std::sort(touchedBefore.begin(), touchedBefore.end());
    std::sort(touchedAfter.begin(), touchedAfter.end());

    struct Kept {
        const Touched* card;
        std::size_t gap;
    };
    std::vector<Kept> kept;
    std::vector<const Touched*> removed;
    std::vector<const Touched*> inserted;
    std::vector<const Touched*> moved;
    std::vector<const Touched*> updated;
    for (const Touched& t : touched) {
        if (!t.after) {
            removed.push_back(&t);
            continue;
        }
        if (!t.before) {
            inserted.push_back(&t);
            continue;
        }
        if (t.redrawn) updated.push_back(&t);
        const std::size_t gapBefore = *t.before - countBefore(touchedBefore, *t.before);
        const std::size_t gapAfter = *t.after - countBefore(touchedAfter, *t.after);
        if (gapBefore == gapAfter)
            kept.push_back({&t, gapBefore});
        else
            moved.push_back(&t);
    }
    // Within one gap, kept cards that changed order among themselves move as well.
    std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) {
        return a.gap != b.gap ? a.gap < b.gap : *a.card->before < *b.card->before;
    });
    for (std::size_t start = 0; start < kept.size();) {
        std::size_t end = start + 1;
        while (end < kept.size() && kept[end].gap == kept[start].gap) ++end;
        bool inOrder = true;
        for (std::size_t k = start + 1; k < end; ++k)
            inOrder = inOrder && *kept[k - 1].card->after < *kept[k].card->after;
        if (!inOrder)
            for (std::size_t k = start; k < end; ++k) moved.push_back(kept[k].card);
        start = end;
    }

    auto ids = [](std::vector<const Touched*> cards, bool byNewPlace) {
        std::sort(cards.begin(), cards.end(), [byNewPlace](const Touched* a, const Touched* b) {
            return byNewPlace ? *a->after < *b->after : *a->before < *b->before;
        });
        std::vector<std::string> out;
        out.reserve(cards.size());
        for (const Touched* card : cards) out.push_back(card->id);
        return out;
    };
    VeskListChange change;
    change.removed = ids(removed, false);
    change.inserted = ids(inserted, true);
    change.moved = ids(moved, true);
    change.updated = ids(updated, true);
    return change;
}

std::vector<std::string> PublishedVesks::changedInListOrder(const std::vector<VeskPtr>& changed) const {
    std::vector<std::pair<std::size_t, std::string>> positioned;
    positioned.reserve(changed.size());
    for (const VeskPtr& card : changed) positioned.emplace_back(positionOf(*card), card->id());
    std::sort(positioned.begin(), positioned.end());
    std::vector<std::string> ids;
    ids.reserve(positioned.size());
    for (auto& [_, id] : positioned) ids.push_back(std::move(id));
    return ids;
}

PublishedVesks::Outcome PublishedVesks::update(const std::unordered_set<std::string>& ids, const Lookup& current) {
    struct Pending {
        VeskPtr old;
        VeskPtr fresh;
    };
    std::vector<Pending> pending;
    bool differs = false;
    std::vector<VeskPtr> changed;
    for (const std::string& id : ids) {
        Pending entry{find(id), current(id)};
        if (!entry.old && !entry.fresh) continue;
        if (!entry.old || !entry.fresh) {
            differs = true;
            if (entry.fresh) changed.push_back(entry.fresh);
        } else if (entry.old != entry.fresh && !rendersSame(*entry.fresh, *entry.old)) {
            differs = true;
            changed.push_back(entry.fresh);
        }
        pending.push_back(std::move(entry));
    }

    if (!differs) {
        for (const Pending& entry : pending) {
            if (entry.old != entry.fresh) m_lagging.insert(entry.fresh->id());
        }
        return {};
    }

    // Where each touched card stood, and what happens to it.
    std::vector<Touched> touched;
    touched.reserve(pending.size());
    for (const Pending& entry : pending) {
        Touched t{entry.old ? entry.old->id() : entry.fresh->id(), std::nullopt, std::nullopt, false};
        if (entry.old) t.before = positionOf(*entry.old);
        t.redrawn = entry.old && entry.fresh && entry.old != entry.fresh && !rendersSame(*entry.fresh, *entry.old);
        touched.push_back(std::move(t));
    }

    for (const Pending& entry : pending) {
        if (entry.old) erase(*entry.old);
    }
    for (Pending& entry : pending) {
        if (entry.fresh) {
            m_lagging.erase(entry.fresh->id());
            insert(std::move(entry.fresh));
        }
    }
    // The whole list is new now: no copy in it may stay behind.
    for (const std::string& id : m_lagging) {
        VeskPtr old = find(id);
        VeskPtr fresh = current(id);
        if (!old || !fresh) continue;
        m_list[positionOf(*old)] = fresh;
        m_byID[id] = std::move(fresh);
    }
    m_lagging.clear();
    for (Touched& t : touched) {
        if (VeskPtr now = find(t.id)) t.after = positionOf(*now);
    }
    return {true, changedInListOrder(changed), describeTouched(touched)};
}

PublishedVesks::Outcome PublishedVesks::replaceAll(std::vector<VeskPtr> sorted) {
    bool same = sorted.size() == m_list.size();
    for (std::size_t i = 0; same && i < sorted.size(); ++i) {
        same = sorted[i] == m_list[i] || rendersSame(*sorted[i], *m_list[i]);
    }
    if (same) {
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            if (sorted[i] != m_list[i]) m_lagging.insert(sorted[i]->id());
        }
        return {};
    }

    Outcome outcome{true, {}, {}};
    std::unordered_map<std::string, std::size_t> before;
    before.reserve(m_list.size());
    for (std::size_t i = 0; i < m_list.size(); ++i) before.emplace(m_list[i]->id(), i);

    std::unordered_map<std::string, VeskPtr> byID;
    byID.reserve(sorted.size());
    // The old places of the cards in both lists, in their new order.
    std::vector<std::size_t> keptBefore;
    std::vector<std::size_t> keptAfter;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const VeskPtr& card = sorted[i];
        VeskPtr old = find(card->id());
        if (!old || (old != card && !rendersSame(*card, *old))) outcome.changedIDs.push_back(card->id());
        if (!old) {
            outcome.change.inserted.push_back(card->id());
        } else {
            if (old != card && !rendersSame(*card, *old)) outcome.change.updated.push_back(card->id());
            keptBefore.push_back(before.at(card->id()));
            keptAfter.push_back(i);
        }
        byID.emplace(card->id(), card);
    }
    for (const VeskPtr& card : m_list) {
        if (!byID.contains(card->id())) outcome.change.removed.push_back(card->id());
    }
    // The longest run of kept cards already in order stays put; the others move.
    const std::vector<bool> staying = longestIncreasingRun(keptBefore);
    for (std::size_t k = 0; k < keptAfter.size(); ++k) {
        if (!staying[k]) outcome.change.moved.push_back(sorted[keptAfter[k]]->id());
    }
    m_list = std::move(sorted);
    m_byID = std::move(byID);
    m_lagging.clear();
    return outcome;
}

}  // namespace nimbril
