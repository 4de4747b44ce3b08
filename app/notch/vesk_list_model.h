#pragma once

#include "app/model/store/vesk_store.h"
#include "app/notch/keyed_rows_model.h"

namespace nimbril {

// The store's published cards for QML: one row per card in card order, the role "vesk" holding
// the shared card. Each publication reaches the rows as removals, moves, inserts and changes.
class VeskListModel final : public KeyedRowsModel {
    Q_OBJECT

public:
    explicit VeskListModel(VeskStore& store, QObject* parent = nullptr);
    ~VeskListModel() override;

private:
    void follow();

    VeskStore& m_store;
    Subscription m_observer;
};

}  // namespace nimbril
