#pragma once

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "app/render/components/arranging_item.h"

namespace nimbril {

// Places its children in columns of equal width across its own width, each the full height
// of the item; its implicit height is the tallest child at the column width.
class EqualColumnsItem : public ArrangingItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(EqualColumns)
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)

public:
    explicit EqualColumnsItem(QQuickItem* parent = nullptr);

    double spacing() const { return m_spacing; }
    void setSpacing(double spacing);

    // The dividers of a strip of `count` tiles `width` × `height`, as rects.
    Q_INVOKABLE QVariantList tileDividers(int count, double width, double height) const;

signals:
    void spacingChanged();

protected:
    void updatePolish() override;

private:
    double m_spacing;
};

}  // namespace nimbril
