#include "app/model/store/vesk_store.h"
#include "app/model/store/vesk_store_batch.h"

#include <algorithm>
#include <limits>

namespace nimbril {

std::optional<std::string> VeskStore::beginPress(const VeskAction& action, const std::string& id) {
    Batch batch(*this);
    VeskPtr card = held(id);
    if (!card) return std::nullopt;
    const double now = m_clock.now();
    std::string key = action.key();
    if (m_presses.pressedKeys(id).contains(key)) return std::nullopt;

    const bool dismissesItem = action.itemID.has_value() && action.dismisses.value_or(false);
    if (dismissesItem && !m_presses.lastSent(id)) m_presses.keepSent(id, card->payload);
    std::string pressID = newPressID();
    m_presses.add(pressID,
                  PressBook::Press{id, std::move(key), action.itemID, dismissesItem, now, std::nullopt, std::nullopt});

    Vesk pressed = *card;
    pressed.pressed = m_presses.pressedKeys(id);
    if (dismissesItem) {
        pressed.payload = m_presses.displayed(std::move(pressed.payload));
        if (m_alongside && m_alongside->veskID == id && m_alongside->itemID == action.itemID)
            setAlongside(std::nullopt);
        if (m_peek && m_peek->veskID == id && m_peek->itemID == action.itemID) endPeek();
    }
    put(std::move(pressed));
    resort();  // replans the deadlines, the new press's among them
    return pressID;
}

void VeskStore::endPress(const std::string& pressID, bool succeeded,
                         const std::map<std::string, std::int64_t>& answered) {
    Batch batch(*this);
    const PressBook::Press* found = m_presses.press(pressID);
    if (!found) return;
    const PressBook::Press press = *found;
    const std::string& id = press.veskID;

    std::optional<std::int64_t> answeredSeq;
    if (auto it = answered.find(id); it != answered.end()) answeredSeq = it->second;
    std::int64_t shownSeq = 0;
    if (auto sent = m_presses.lastSent(id)) {
        shownSeq = sent->seq;
    } else if (VeskPtr card = held(id)) {
        shownSeq = card->payload.seq;
    }
    std::int64_t pendingSeq = 0;
    if (auto pending = m_pending.find(id); pending != m_pending.end()) pendingSeq = pending->second.payload.seq;
    const double now = m_clock.now();

    std::optional<VeskPayload> restored;
    if (!press.dismisses) {
        m_presses.removePress(pressID);
    } else if (!succeeded) {
        m_presses.removePress(pressID);
        restored = m_presses.release(id);
    } else {
        std::int64_t settle = 0;
        if (answeredSeq) {
            settle = *answeredSeq;
        } else {
            const std::int64_t newest = std::max(pendingSeq, shownSeq);
            settle = newest == std::numeric_limits<std::int64_t>::max() ? newest : newest + 1;
        }
        if (shownSeq >= settle) {
            m_presses.removePress(pressID);
            restored = m_presses.release(id);
        } else {
            m_presses.finish(pressID, now, settle);
        }
    }

    if (restored) show(*restored, id);
    if (VeskPtr card = held(id)) {
        auto keys = m_presses.pressedKeys(id);
        if (keys != card->pressed) {
            Vesk updated = *card;
            updated.pressed = std::move(keys);
            put(std::move(updated));
        }
    }
    resort();
}

}  // namespace nimbril
