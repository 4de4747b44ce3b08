#include "app/tools/currency/exchange_rate_store.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "app/platform/network/service_address.h"

namespace nimbril {

std::string RatesFetchError::description() const {
    if (kind == Kind::unreadable) return "no readable rates file";
    return transferText.empty() ? "the rates could not be fetched" : transferText;
}

struct ExchangeRateStore::State {
    struct Cached {
        CurrencyRates::Rates rates;
        double fetchedAt = 0;
    };
    std::optional<Cached> cached;
    std::optional<HttpClient::RequestID> inFlight;
    std::uint64_t fetches = 0;
    std::vector<Done> waiting;
};

std::string ExchangeRateStore::address(const std::optional<std::string>& baseSetting) {
    std::string base = serviceAddress(baseSetting, kDefaultBase);
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + std::string(kPath);
}

ExchangeRateStore::ExchangeRateStore(HttpClient& web, std::string address)
    : m_web(web), m_address(std::move(address)), m_state(std::make_shared<State>()) {}

ExchangeRateStore::~ExchangeRateStore() {
    // Its callers are gone with the application; the cancelled answer finds no state to finish.
    const auto request = m_state->inFlight;
    m_state->waiting.clear();
    m_state.reset();
    if (request) m_web.cancel(*request);
}

void ExchangeRateStore::rates(double now, Done done) {
    if (m_state->cached && now - m_state->cached->fetchedAt < kMaxAge) return done(m_state->cached->rates);
    m_state->waiting.push_back(std::move(done));
    if (m_state->inFlight) return;

    HttpRequest request;
    request.url = m_address;
    request.timeoutSeconds = kTimeoutSeconds;
    // Marked before asking: a client that answers from inside get() finishes the fetch at once.
    m_state->inFlight = HttpClient::RequestID{0};
    const std::uint64_t fetch = ++m_state->fetches;
    std::weak_ptr<State> weak = m_state;
    const auto id = m_web.get(std::move(request), [weak, now](HttpAnswer answer) {
        if (const auto state = weak.lock()) finish(state, now, answer);
    });
    if (m_state->inFlight && m_state->fetches == fetch) m_state->inFlight = id;
}

void ExchangeRateStore::finish(const std::shared_ptr<State>& state, double startedWith, const HttpAnswer& answer) {
    state->inFlight.reset();
    std::optional<Answer> result;
    if (!answer.ok()) {
        result.emplace(RatesFetchError{RatesFetchError::Kind::transfer, answer.error, answer.errorText});
    } else if (answer.status != 200) {
        result.emplace(RatesFetchError{});
    } else if (auto rates = CurrencyRates::parse(answer.body)) {
        state->cached = State::Cached{*rates, startedWith};
        result.emplace(std::move(*rates));
    } else {
        result.emplace(RatesFetchError{});
    }
    // A waiter may ask again from inside its answer; that starts a fetch of its own.
    for (auto& done : std::exchange(state->waiting, {})) done(*result);
}

}  // namespace nimbril
