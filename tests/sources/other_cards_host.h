#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/sources/source_host.h"
#include "tests/sources/host_fakes.h"

namespace nimbril::testing {

// One built-in source running under a real host and store on a manual clock, beside cards that
// other producers post: for sources that follow the rest of the board.
class OtherCardsHost : public ::testing::Test, protected HostFakes {
protected:
    // 2026-12-15 12:00:00 UTC.
    static constexpr double kStart = 1797336000.0;

    OtherCardsHost() : HostFakes(kStart) {}

    // The source's rates are `rates` when given, else the fakes' own that never answer.
    void run(SourceType type, std::optional<std::reference_wrapper<ExchangeRates>> rates = std::nullopt) {
        m_id = type.descriptor.id;
        SourceHost::Services services = hostServices();
        if (rates) services.supplies.rates = *rates;
        host = std::make_unique<SourceHost>(store, std::vector<SourceType>{std::move(type)}, preferences,
                                            std::move(services));
        host->sync({m_id});
        settle();
    }

    // Posts or replaces another producer's card, then lets the store and the sources catch up.
    void post(VeskPayload payload, VeskSource from) {
        payload.seq = ++m_seq;
        payload.emittedAt = clock.now();
        store.receive(VeskUpdate{std::move(payload)}, from);
        settle();
    }
    void removeCard(const std::string& id, const VeskSource& from) {
        store.receive(VeskRemove{id}, from);
        settle();
    }
    // Past the store's coalescing window, running what falls due on the way.
    void settle() { scheduler.advance(VeskStore::kCoalescingWindow + 0.1); }

    void setOption(const std::string& name, std::optional<PreferenceValue> value) {
        host->setPreference(value, name, m_id);
        settle();
    }

    // The source's card as the store holds it; its sequence number counts the sends.
    VeskPtr shown(const std::string& key) const { return store.vesk(m_id + "/" + key); }
    std::int64_t sends(const std::string& key) const {
        const auto card = shown(key);
        return card ? card->payload.seq : 0;
    }

    std::unique_ptr<SourceHost> host;

private:
    std::string m_id;
    std::int64_t m_seq = 0;
};

}  // namespace nimbril::testing
