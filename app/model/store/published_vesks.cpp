#include "app/model/store/published_vesks.h"

#include <algorithm>

namespace nimbril {
namespace {

bool ptrComesBefore(const VeskPtr& a, const VeskPtr& b) { return comesBefore(*a, *b); }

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
    return {true, changedInListOrder(changed)};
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

    Outcome outcome{true, {}};
    std::unordered_map<std::string, VeskPtr> byID;
    byID.reserve(sorted.size());
    for (const VeskPtr& card : sorted) {
        VeskPtr old = find(card->id());
        if (!old || (old != card && !rendersSame(*card, *old))) outcome.changedIDs.push_back(card->id());
        byID.emplace(card->id(), card);
    }
    m_list = std::move(sorted);
    m_byID = std::move(byID);
    m_lagging.clear();
    return outcome;
}

}  // namespace nimbril
