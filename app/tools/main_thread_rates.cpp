#include "app/tools/main_thread_rates.h"

namespace nimbril {

MainThreadRates::MainThreadRates(ExchangeRates& rates, MainThreadPost post) : m_rates(rates), m_post(std::move(post)) {}

void MainThreadRates::rates(double now, Done done) {
    if (!m_post) return m_rates.rates(now, std::move(done));
    m_post([alive = std::weak_ptr<bool>(m_alive), rates = &m_rates, now, done = std::move(done)]() mutable {
        if (!alive.lock()) return done(RatesFetchError{RatesFetchError::Kind::transfer});
        rates->rates(now, std::move(done));
    });
}

}  // namespace nimbril
