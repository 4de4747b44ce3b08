#pragma once

#include "app/model/vesk_payload.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace nimbril {

// Presses that wait for their producer's answer, and for each card whose items a press
// hides, the last payload the producer sent, so the display can be mended when the answer
// comes, the forward fails or nothing comes at all.
class PressBook {
public:
    struct Press {
        std::string veskID;
        std::string key;  // VeskAction::key() of the pressed action
        std::optional<std::string> itemID;
        bool dismisses = false;  // hides its item until answered
        double startedAt = 0;
        std::optional<double> finishedAt;       // the producer accepted it; absent in flight
        std::optional<std::int64_t> settlesAt;  // the seq from which it counts as answered

        // 60 s after the start in flight, 20 s after the producer accepted it.
        double deadline() const;
        friend bool operator==(const Press&, const Press&) = default;
    };

    static constexpr double kInFlightTimeout = 60.0;
    static constexpr double kAnswerTimeout = 20.0;

    const std::map<std::string, Press>& presses() const { return m_presses; }
    const Press* press(const std::string& pressID) const;

    // itemIDs that the card's dismissing presses hide.
    std::set<std::string> hiddenItems(const std::string& veskID) const;
    // Keys of the card's presses still in flight.
    std::set<std::string> pressedKeys(const std::string& veskID) const;
    // Keys in flight for every card that has any.
    std::map<std::string, std::set<std::string>> pressedKeysByCard() const;
    std::optional<VeskPayload> lastSent(const std::string& veskID) const;
    std::optional<double> nextDeadline() const;
    // The payload without the items that presses hide (lists and checklists only).
    VeskPayload displayed(VeskPayload payload) const;

    void add(std::string pressID, Press press);
    void keepSent(const std::string& veskID, const VeskPayload& payload) { m_sent[veskID] = payload; }
    void removePress(const std::string& pressID) { m_presses.erase(pressID); }
    void finish(const std::string& pressID, double finishedAt, std::int64_t settlesAt);

    // A payload arrived from the producer: presses it answers settle.
    void received(const VeskPayload& payload);
    // Drops presses whose deadline has come; returns what their cards must show again.
    std::map<std::string, VeskPayload> expire(double now);
    // The card's kept payload to show now, if any.
    std::optional<VeskPayload> release(const std::string& veskID);
    // Drops the card's presses and its kept payload.
    void forget(const std::string& veskID);

private:
    std::map<std::string, Press> m_presses;
    std::map<std::string, VeskPayload> m_sent;
};

// A fresh random identifier for a press, in the 8-4-4-4-12 hexadecimal form.
std::string newPressID();

}  // namespace nimbril
