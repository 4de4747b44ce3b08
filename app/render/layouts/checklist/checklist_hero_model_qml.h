#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "app/render/components/action_value.h"
#include "app/render/components/vesk_value.h"
#include "app/render/layouts/checklist/checklist_hero_edits.h"

namespace nimbril {

// The opened checklist's editing state for its view: the drawn rows with the local edits laid
// over the producer's list, the pending additions, the drag, and every edit as a `press` for
// the view to hand to the card's interactions. Lives as long as the view on screen.
class ChecklistHeroModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(VeskValue vesk READ vesk WRITE setVesk NOTIFY veskChanged)
    Q_PROPERTY(QVariantList items READ items NOTIFY changed)
    Q_PROPERTY(QStringList adds READ adds NOTIFY changed)
    Q_PROPERTY(double rowHeight READ rowHeight NOTIFY changed)
    Q_PROPERTY(int doneCount READ doneCount NOTIFY changed)
    Q_PROPERTY(QString footerCount READ footerCount NOTIFY changed)
    Q_PROPERTY(QString draggingId READ draggingId NOTIFY changed)
    Q_PROPERTY(bool addable READ addable NOTIFY changed)
    Q_PROPERTY(bool editable READ editable NOTIFY changed)
    Q_PROPERTY(QString placeholder READ placeholder NOTIFY changed)

public:
    explicit ChecklistHeroModel(QObject* parent = nullptr);

    VeskValue vesk() const { return m_vesk; }
    void setVesk(const VeskValue& vesk);
    QVariantList items() const;
    QStringList adds() const;
    double rowHeight() const { return m_edits.rowHeight(); }
    int doneCount() const { return int(m_edits.doneCount()); }
    QString footerCount() const;
    QString draggingId() const;
    bool addable() const { return m_edits.content().addable.value_or(false); }
    bool editable() const { return m_edits.content().editable.value_or(false); }
    QString placeholder() const;

    // How far the row at `index` of the drawn rows stands from its place.
    Q_INVOKABLE double offsetOf(int index) const;
    Q_INVOKABLE bool canReorder(bool renaming) const { return m_edits.canReorder(renaming); }
    Q_INVOKABLE void toggle(const QString& id);
    Q_INVOKABLE void rename(const QString& id, const QString& text);
    Q_INVOKABLE void remove(const QString& id);
    Q_INVOKABLE void add(const QString& text);
    Q_INVOKABLE void clearDone() { m_edits.clearDone(); }
    // True when the landing slot changed, so the rows making room slide.
    Q_INVOKABLE bool dragMoved(int index, double translation);
    Q_INVOKABLE void dragEnded() { m_edits.dragEnded(); }

signals:
    void veskChanged();
    void changed();
    void press(const nimbril::ActionValue& action, const QVariant& text);

private:
    VeskValue m_vesk;
    ChecklistHeroEdits m_edits;
};

}  // namespace nimbril
