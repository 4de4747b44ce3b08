#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "app/render/components/action_value.h"
#include "app/render/components/vesk_value.h"
#include "app/render/layouts/checklist/checklist_tick_hold.h"

namespace nimbril {

// The panel row's tick for its view: the item its second line shows (held 0.7 s after a tick)
// and the "check" press of a tick.
class ChecklistTickHoldModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ChecklistTickHold)
    Q_PROPERTY(VeskValue vesk READ vesk WRITE setVesk NOTIFY veskChanged)
    // The item of the line, or undefined when nothing is open.
    Q_PROPERTY(QVariant lineItem READ lineItem NOTIFY changed)
    Q_PROPERTY(QString justTickedId READ justTickedId NOTIFY changed)

public:
    explicit ChecklistTickHoldModel(QObject* parent = nullptr);

    VeskValue vesk() const { return m_vesk; }
    void setVesk(const VeskValue& vesk);
    QVariant lineItem() const;
    QString justTickedId() const;

    Q_INVOKABLE void tick(const QString& id);

signals:
    void veskChanged();
    void changed();
    void press(const nimbril::ActionValue& action, const QVariant& text);

private:
    VeskValue m_vesk;
    ChecklistContent m_shown;
    ChecklistTickHold m_hold;
};

}  // namespace nimbril
