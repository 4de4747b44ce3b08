#pragma once

#include <utility>
#include <vector>

#include "app/tools/currency/exchange_rates.h"

namespace nimbril::testing {

// Rates that answer when the test says so: every ask is kept with its moment until answered.
class FakeExchangeRates final : public ExchangeRates {
public:
    void rates(double now, Done done) override {
        asked.push_back(now);
        m_waiting.push_back(std::move(done));
    }
    // Answers everyone waiting with the same answer.
    void answer(const Answer& answer) {
        for (auto& done : std::exchange(m_waiting, {})) done(answer);
    }
    std::size_t waiting() const { return m_waiting.size(); }

    std::vector<double> asked;

private:
    std::vector<Done> m_waiting;
};

}  // namespace nimbril::testing
