#pragma once

#include "app/sources/builtins/usage/spend_reading.h"
#include "app/sources/source_demand.h"

namespace nimbril {

// What the usage source asks of the watcher of the organisations' API spend.
class SpendWatching {
public:
    virtual ~SpendWatching() = default;
    // Watches exactly the providers with an admin key, showing or removing their cards.
    virtual void sync() = 0;
    virtual void keyChanged(SpendProvider provider) = 0;
    virtual void demandChanged(SourceDemand demand) = 0;
    virtual void setPaused(bool paused) = 0;
    virtual void refresh(SpendProvider provider) = 0;
    virtual void stop() = 0;
    virtual bool isWatching(SpendProvider provider) const = 0;
};

}  // namespace nimbril
