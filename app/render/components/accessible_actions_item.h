#pragma once

#include <QQuickItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace nimbril {

// An item that assistive technology reads as one element: its label, none of the items inside
// it, and one named action for each entry of `actionNames`. Performing one of them emits
// actionPerformed with its position; a name given twice performs the first.
class AccessibleActionsItem : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(AccessibleActions)
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
    Q_PROPERTY(QStringList actionNames READ actionNames WRITE setActionNames NOTIFY actionNamesChanged)

public:
    explicit AccessibleActionsItem(QQuickItem* parent = nullptr);

    QString label() const { return m_label; }
    void setLabel(const QString& label);
    QStringList actionNames() const { return m_actionNames; }
    void setActionNames(const QStringList& names);

    // Performs the action of that name; false when the item has none of that name.
    Q_INVOKABLE bool perform(const QString& name);

signals:
    void labelChanged();
    void actionNamesChanged();
    void actionPerformed(int index);

private:
    QString m_label;
    QStringList m_actionNames;
};

}  // namespace nimbril
