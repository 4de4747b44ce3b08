#pragma once

#include <QtQml/qqmlregistration.h>

#include "app/render/components/arranging_item.h"

namespace nimbril {

// Lays its child items out as words of a text: each at its implicit size, left to right,
// wrapping onto a new line where the next would pass the width, centred on its line (the
// rules of InlineFlowLayout). Its implicit width is that of one line; its implicit height
// follows the width it is given. Invisible children and ones without size (a Repeater) take
// no place.
class InlineFlow : public ArrangingItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)

public:
    explicit InlineFlow(QQuickItem* parent = nullptr);

    double spacing() const { return m_spacing; }
    void setSpacing(double spacing);

signals:
    void spacingChanged();

protected:
    void updatePolish() override;

private:
    double m_spacing = 4;
};

}  // namespace nimbril
