#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include "app/model/list_content.h"

namespace nimbril {

// One item of a list card as QML holds it, handed back to ListViews whole.
class ListItemValue {
    Q_GADGET
    QML_VALUE_TYPE(listItem)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString url READ url CONSTANT)

public:
    ListItemValue() = default;
    explicit ListItemValue(ListItem item) : m_item(std::move(item)) {}

    const ListItem& get() const { return m_item; }
    QString id() const { return QString::fromStdString(m_item.id); }
    QString title() const { return QString::fromStdString(m_item.title); }
    // Empty when the item has no link.
    QString url() const { return QString::fromStdString(m_item.url.value_or("")); }

    friend bool operator==(const ListItemValue& a, const ListItemValue& b) { return a.m_item == b.m_item; }

private:
    ListItem m_item;
};

}  // namespace nimbril
