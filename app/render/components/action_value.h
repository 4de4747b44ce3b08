#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

#include "app/model/vesk_action.h"

namespace nimbril {

// One action of a card as QML holds it, for the buttons that draw it and the callbacks that
// report it; `key` tells an item's button from the card's.
class ActionValue {
    Q_GADGET
    QML_VALUE_TYPE(veskAction)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString key READ key CONSTANT)
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(QString icon READ icon CONSTANT)
    Q_PROPERTY(bool hasIcon READ hasIcon CONSTANT)
    Q_PROPERTY(bool isPrimary READ isPrimary CONSTANT)
    Q_PROPERTY(bool isDestructive READ isDestructive CONSTANT)
    Q_PROPERTY(bool confirms READ confirms CONSTANT)
    Q_PROPERTY(bool needsText READ needsText CONSTANT)
    Q_PROPERTY(QString placeholder READ placeholder CONSTANT)

public:
    ActionValue() = default;
    explicit ActionValue(VeskAction action) : m_action(std::move(action)) {}

    const VeskAction& action() const { return m_action; }
    QString id() const { return QString::fromStdString(m_action.id); }
    QString key() const { return QString::fromStdString(m_action.key()); }
    QString label() const { return QString::fromStdString(m_action.label); }
    QString icon() const { return QString::fromStdString(m_action.icon.value_or("")); }
    bool hasIcon() const { return m_action.icon.has_value() && !m_action.icon->empty(); }
    bool isPrimary() const { return m_action.role == VeskAction::Role::Primary; }
    bool isDestructive() const { return m_action.role == VeskAction::Role::Destructive; }
    // Pressing needs a hold or a second press.
    bool confirms() const { return isDestructive() || m_action.confirm.value_or(false); }
    bool needsText() const { return m_action.input == VeskAction::Input::Text; }
    // What the reply field shows while empty: the placeholder, else the label.
    QString placeholder() const { return QString::fromStdString(m_action.placeholder.value_or(m_action.label)); }

    friend bool operator==(const ActionValue& a, const ActionValue& b) { return a.m_action == b.m_action; }

private:
    VeskAction m_action;
};

// Actions as a QML array of `veskAction` values, in order.
inline QVariantList actionValues(const std::vector<VeskAction>& actions) {
    QVariantList values;
    for (const VeskAction& action : actions) values.push_back(QVariant::fromValue(ActionValue(action)));
    return values;
}

}  // namespace nimbril
