#include "app/model/store/press_book.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <random>

namespace nimbril {
namespace {

template <typename Items>
std::int64_t removeHidden(Items& items, const std::set<std::string>& hidden) {
    const auto before = items.size();
    std::erase_if(items, [&](const auto& item) { return hidden.contains(item.id); });
    return static_cast<std::int64_t>(before - items.size());
}

// total - removed, saturating at the smallest representable value.
std::int64_t saturatingSubtract(std::int64_t total, std::int64_t removed) {
    if (total < std::numeric_limits<std::int64_t>::min() + removed) return std::numeric_limits<std::int64_t>::min();
    return total - removed;
}

}  // namespace

double PressBook::Press::deadline() const {
    return finishedAt ? *finishedAt + kAnswerTimeout : startedAt + kInFlightTimeout;
}

const PressBook::Press* PressBook::press(const std::string& pressID) const {
    auto it = m_presses.find(pressID);
    return it == m_presses.end() ? nullptr : &it->second;
}

std::set<std::string> PressBook::hiddenItems(const std::string& veskID) const {
    std::set<std::string> hidden;
    for (const auto& [_, press] : m_presses) {
        if (press.veskID == veskID && press.dismisses && press.itemID) hidden.insert(*press.itemID);
    }
    return hidden;
}

std::set<std::string> PressBook::pressedKeys(const std::string& veskID) const {
    std::set<std::string> keys;
    for (const auto& [_, press] : m_presses) {
        if (press.veskID == veskID && !press.finishedAt) keys.insert(press.key);
    }
    return keys;
}

std::map<std::string, std::set<std::string>> PressBook::pressedKeysByCard() const {
    std::map<std::string, std::set<std::string>> keys;
    for (const auto& [_, press] : m_presses) {
        if (!press.finishedAt) keys[press.veskID].insert(press.key);
    }
    return keys;
}

std::optional<VeskPayload> PressBook::lastSent(const std::string& veskID) const {
    auto it = m_sent.find(veskID);
    if (it == m_sent.end()) return std::nullopt;
    return it->second;
}

std::optional<double> PressBook::nextDeadline() const {
    std::optional<double> earliest;
    for (const auto& [_, press] : m_presses) {
        const double due = press.deadline();
        if (!earliest || due < *earliest) earliest = due;
    }
    return earliest;
}

VeskPayload PressBook::displayed(VeskPayload payload) const {
    const auto hidden = hiddenItems(payload.id);
    if (hidden.empty()) return payload;
    VeskPayload shown = std::move(payload);
    if (ListContent* list = shown.content.as<ListContent>()) {
        const std::int64_t removed = removeHidden(list->items, hidden);
        if (list->total) {
            const auto remaining = static_cast<std::int64_t>(list->items.size());
            list->total = std::max(saturatingSubtract(*list->total, removed), remaining);
        }
    } else if (ChecklistContent* checklist = shown.content.as<ChecklistContent>()) {
        removeHidden(checklist->items, hidden);
    }
    return shown;
}

void PressBook::add(std::string pressID, Press press) {
    m_presses.insert_or_assign(std::move(pressID), std::move(press));
}

void PressBook::finish(const std::string& pressID, double finishedAt, std::int64_t settlesAt) {
    auto it = m_presses.find(pressID);
    if (it == m_presses.end()) return;
    it->second.finishedAt = finishedAt;
    it->second.settlesAt = settlesAt;
}

void PressBook::received(const VeskPayload& payload) {
    std::erase_if(m_presses, [&](const auto& entry) {
        const Press& press = entry.second;
        return press.veskID == payload.id && press.settlesAt && *press.settlesAt <= payload.seq;
    });
    if (hiddenItems(payload.id).empty()) {
        m_sent.erase(payload.id);
    } else {
        m_sent[payload.id] = payload;
    }
}

std::map<std::string, VeskPayload> PressBook::expire(double now) {
    std::set<std::string> touched;
    std::erase_if(m_presses, [&](const auto& entry) {
        if (entry.second.deadline() > now) return false;
        touched.insert(entry.second.veskID);
        return true;
    });
    std::map<std::string, VeskPayload> restored;
    for (const auto& id : touched) {
        auto sent = m_sent.find(id);
        if (sent == m_sent.end()) continue;
        VeskPayload kept = sent->second;
        if (hiddenItems(id).empty()) m_sent.erase(sent);
        restored.emplace(id, displayed(kept));
    }
    return restored;
}

std::optional<VeskPayload> PressBook::release(const std::string& veskID) {
    auto sent = m_sent.find(veskID);
    if (sent == m_sent.end()) return std::nullopt;
    VeskPayload kept = sent->second;
    if (hiddenItems(veskID).empty()) m_sent.erase(sent);
    return displayed(kept);
}

void PressBook::forget(const std::string& veskID) {
    std::erase_if(m_presses, [&](const auto& entry) { return entry.second.veskID == veskID; });
    m_sent.erase(veskID);
}

std::string newPressID() {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    const std::uint64_t high = generator();
    const std::uint64_t low = generator();
    // Version 4, variant 10: the random form of RFC 4122.
    const std::uint64_t versioned = (high & 0xFFFFFFFFFFFF0FFFULL) | 0x0000000000004000ULL;
    const std::uint64_t varianted = (low & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;
    char text[37];
    std::snprintf(text, sizeof text, "%08llX-%04llX-%04llX-%04llX-%012llX",
                  static_cast<unsigned long long>(versioned >> 32),
                  static_cast<unsigned long long>((versioned >> 16) & 0xFFFF),
                  static_cast<unsigned long long>(versioned & 0xFFFF), static_cast<unsigned long long>(varianted >> 48),
                  static_cast<unsigned long long>(varianted & 0xFFFFFFFFFFFFULL));
    return text;
}

}  // namespace nimbril
