#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "app/render/components/action_value.h"
#include "app/render/components/vesk_value.h"
#include "app/render/layouts/checklist/checklist_card_edits.h"

namespace nimbril {

// A checklist card's local state for its view: the lines (open items and those ticked here),
// the pending additions and the count of adds that moves the scroll area to its end.
class ChecklistCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(VeskValue vesk READ vesk WRITE setVesk NOTIFY veskChanged)
    Q_PROPERTY(QVariantList lines READ lines NOTIFY changed)
    Q_PROPERTY(QStringList adding READ adding NOTIFY changed)
    Q_PROPERTY(int added READ added NOTIFY changed)

public:
    explicit ChecklistCardModel(QObject* parent = nullptr);

    VeskValue vesk() const { return m_vesk; }
    void setVesk(const VeskValue& vesk);
    QVariantList lines() const;
    QStringList adding() const;
    int added() const { return int(m_edits.added()); }

    Q_INVOKABLE void toggle(const QString& id);
    Q_INVOKABLE void add(const QString& text) { m_edits.add(text.toStdString()); }
    Q_INVOKABLE void appeared(bool revealsSearchAdd) { m_edits.appeared(revealsSearchAdd); }
    Q_INVOKABLE void disappeared() { m_edits.disappeared(); }

signals:
    void veskChanged();
    void changed();
    void press(const nimbril::ActionValue& action, const QVariant& text);

private:
    VeskValue m_vesk;
    ChecklistContent m_shown;
    ChecklistCardEdits m_edits;
};

}  // namespace nimbril
