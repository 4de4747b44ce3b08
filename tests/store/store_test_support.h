#pragma once

#include "app/model/store/vesk_store.h"
#include "app/platform/clock.h"
#include "app/platform/log.h"
#include "app/platform/manual_scheduler.h"
#include "app/base/icu_calendar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace nimbril::testing {

// Wednesday 8 January 2025, 10:00:00 UTC.
inline constexpr double kWednesday10 = 1736330400.0;

inline VeskPayload makePayload(std::string id, std::int64_t seq = 0, VeskState state = VeskState::Running,
                               std::string title = "Card") {
    VeskPayload payload;
    payload.id = std::move(id);
    payload.seq = seq;
    payload.state = state;
    payload.title = std::move(title);
    payload.content = StatContent{};
    return payload;
}

struct Item {
    std::string id;
    std::optional<VeskState> state;
};

inline ListItem makeItem(const Item& item) {
    ListItem made;
    made.id = item.id;
    made.title = "Item " + item.id;
    made.state = item.state;
    return made;
}

inline VeskPayload makeList(std::string id, std::int64_t seq, VeskState state, std::initializer_list<Item> items,
                            std::optional<std::int64_t> total = std::nullopt) {
    VeskPayload payload = makePayload(std::move(id), seq, state);
    ListContent list;
    for (const Item& item : items) list.items.push_back(makeItem(item));
    list.total = total;
    payload.content = list;
    return payload;
}

inline VeskAction makeAction(std::string id, std::optional<std::string> itemID = std::nullopt, bool dismisses = false) {
    VeskAction action;
    action.id = std::move(id);
    action.label = "Do it";
    action.itemID = std::move(itemID);
    if (dismisses) action.dismisses = true;
    return action;
}

inline std::vector<std::string> itemIDs(const VeskPayload& payload) {
    std::vector<std::string> ids;
    if (const auto* list = payload.content.as<ListContent>()) {
        for (const auto& item : list->items) ids.push_back(item.id);
    }
    return ids;
}

inline std::optional<std::int64_t> listTotal(const VeskPayload& payload) {
    const auto* list = payload.content.as<ListContent>();
    return list ? list->total : std::nullopt;
}

// A store under a manual clock and scheduler, with observers and log lines recorded.
class StoreTest : public ::testing::Test {
protected:
    StoreTest() {
        m_previousSink = setLogSink([this](const LogRecord& record) {
            if (record.category == "app.nimbril.mac.store") logLines.push_back(record.message);
        });
        observing = store.observe([this](const VeskStore::Change& change) {
            notified.push_back(change.property);
            if (change.property == VeskStore::Property::vesks) listChanges.push_back(change.vesks);
        });
    }
    ~StoreTest() override { setLogSink(m_previousSink); }

    void post(const VeskPayload& payload, const VeskSource& from) { store.receive(VeskUpdate{payload}, from); }
    void post(const VeskPayload& payload) { post(payload, source); }
    void advance(double seconds) { scheduler.advance(seconds); }

    std::vector<std::string> publishedIDs() const {
        std::vector<std::string> ids;
        for (const auto& card : store.vesks()) ids.push_back(card->id());
        return ids;
    }
    int notifications(VeskStore::Property property) const {
        return static_cast<int>(std::count(notified.begin(), notified.end(), property));
    }

    ManualClock clock{kWednesday10};
    ManualScheduler scheduler{clock};
    VeskStore store{clock, scheduler, makeCalendar("UTC", "en_GB")};
    VeskSource source{"builtin.test", "Test", std::nullopt, std::nullopt};
    VeskSource other{"builtin.other", "Other", std::nullopt, std::nullopt};
    std::vector<std::string> logLines;
    std::vector<VeskStore::Property> notified;
    std::vector<VeskListChange> listChanges;
    Subscription observing;

private:
    LogSink m_previousSink;
};

}  // namespace nimbril::testing
