#pragma once

#include "app/model/store/vesk_store.h"

namespace nimbril {

// Brackets one store operation: the list is brought up to date and observers hear of its
// changes when the outermost operation ends, so they always see the store in a finished state
// and may call back into it, and many cards taken in at once cost one publication.
class VeskStore::Batch {
public:
    explicit Batch(VeskStore& store) : m_store(store) { ++m_store.m_batchDepth; }
    ~Batch() {
        if (--m_store.m_batchDepth != 0) return;
        if (m_store.m_resortPending) m_store.publish();
        m_store.notifyObservers();
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

private:
    VeskStore& m_store;
};

}  // namespace nimbril
