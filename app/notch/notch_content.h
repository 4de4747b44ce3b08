#pragma once

#include "app/layout/arrangement.h"
#include "app/model/store/vesk_store.h"

namespace nimbril {

// What a notch reads of the data every notch shares: the live cards with their peeks, and
// the cards placed into ears and panel. The shared notch data provides it.
class NotchContent {
public:
    virtual ~NotchContent() = default;
    virtual const VeskStore& store() const = 0;
    // Computed afresh on every call.
    virtual Arrangement arrangement() const = 0;
};

}  // namespace nimbril
