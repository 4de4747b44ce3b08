#pragma once

#include "app/tools/currency/exchange_rates.h"

namespace nimbril {

// A run without the day's rates: every question fails at once, as an offline transfer does.
class NoExchangeRates final : public ExchangeRates {
public:
    void rates(double, Done done) override {
        done(RatesFetchError{.kind = RatesFetchError::Kind::transfer,
                             .transfer = HttpError::noConnection,
                             .transferText = "no rates in this run"});
    }
};

}  // namespace nimbril
