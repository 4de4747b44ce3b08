#pragma once

#include <QObject>

#include "app/layout/layout_store.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/keyed_rows_model.h"

namespace nimbril {

class NotchData;

// The arrangement of the moment for QML: the chips each ear shows (role "chip") and the panel's
// entries (role "entry"), each a model of its own that follows the cards and the layout row by
// row. The arrangement is computed afresh whenever either changes.
class ArrangementModels final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel* left READ left CONSTANT)
    Q_PROPERTY(QAbstractListModel* right READ right CONSTANT)
    Q_PROPERTY(QAbstractListModel* panel READ panel CONSTANT)

public:
    explicit ArrangementModels(const NotchData& data, QObject* parent = nullptr);
    ~ArrangementModels() override;

    KeyedRowsModel* left() { return &m_left; }
    KeyedRowsModel* right() { return &m_right; }
    KeyedRowsModel* panel() { return &m_panel; }

    // Computes the arrangement again; for changes the stores do not announce (a source set up).
    void refresh();

private:
    const NotchData& m_data;
    KeyedRowsModel m_left{"chip"};
    KeyedRowsModel m_right{"chip"};
    KeyedRowsModel m_panel{"entry"};
    Subscription m_storeObserver;
    Subscription m_layoutObserver;
};

}  // namespace nimbril
