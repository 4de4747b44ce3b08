#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "app/layout/layout_store.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/peek/peek_model_value.h"
#include "app/render/components/vesk_value.h"

namespace nimbril {

class Clock;
class NotchViewModel;

// What one notch's peek shows: the card its presentation names, with the item of the store's
// peek, and the card that peeks along with it, each with its PeekModel built afresh from the
// cards, the layout and the time whenever one of them or the presentation changes.
class PeekPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A notch makes the presenter of its peek.")
    Q_PROPERTY(bool hasPeek READ hasPeek NOTIFY changed)
    Q_PROPERTY(VeskValue vesk READ vesk NOTIFY changed)
    Q_PROPERTY(PeekModelValue peek READ peek NOTIFY changed)
    Q_PROPERTY(bool hasAlongside READ hasAlongside NOTIFY changed)
    Q_PROPERTY(VeskValue alongsideVesk READ alongsideVesk NOTIFY changed)
    Q_PROPERTY(PeekModelValue alongside READ alongside NOTIFY changed)

public:
    // The source whose first card lends its sprite to a finished session.
    static constexpr const char* kPetSourceID = "builtin.pip";

    // All must outlive the presenter; `model` may be null (nothing peeks).
    PeekPresenter(VeskStore& store, LayoutStore& layouts, NotchViewModel* model, const Clock& clock,
                  QObject* parent = nullptr);
    ~PeekPresenter() override;

    bool hasPeek() const { return bool(m_vesk.get()); }
    VeskValue vesk() const { return m_vesk; }
    PeekModelValue peek() const { return m_peek; }
    bool hasAlongside() const { return bool(m_alongsideVesk.get()); }
    VeskValue alongsideVesk() const { return m_alongsideVesk; }
    PeekModelValue alongside() const { return m_alongside; }

    // Reads the presentation, the cards and the layout again.
    void refresh();

signals:
    void changed();

private:
    VeskStore& m_store;
    LayoutStore& m_layouts;
    QPointer<NotchViewModel> m_model;
    const Clock& m_clock;
    VeskValue m_vesk;
    PeekModelValue m_peek;
    VeskValue m_alongsideVesk;
    PeekModelValue m_alongside;
    Subscription m_storeObserver;
    Subscription m_layoutObserver;
};

}  // namespace nimbril
