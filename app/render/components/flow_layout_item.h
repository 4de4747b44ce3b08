#pragma once

#include <QtQml/qqmlregistration.h>

#include "app/render/components/arranging_item.h"
#include "app/render/components/flow_layout.h"

namespace nimbril {

// Places its children at their implicit sizes left to right, wrapping onto rows across its
// width; children share their row's top. Its implicit width is one row's, its implicit height
// follows the width it is given.
class FlowLayoutItem : public ArrangingItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(FlowLayout)
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
    Q_PROPERTY(double lineSpacing READ lineSpacing WRITE setLineSpacing NOTIFY lineSpacingChanged)

public:
    explicit FlowLayoutItem(QQuickItem* parent = nullptr);

    double spacing() const { return m_spacing; }
    void setSpacing(double spacing);
    double lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(double lineSpacing);

signals:
    void spacingChanged();
    void lineSpacingChanged();

protected:
    void updatePolish() override;

private:
    double m_spacing = 0;
    double m_lineSpacing = 0;
};

// Keeps its implicit height at the tallest its one child has been, its content at the top, so
// a list that narrows does not make the panel jump shorter.
class HoldsTallestHeight : public ArrangingItem {
    Q_OBJECT
    QML_ELEMENT

public:
    using ArrangingItem::ArrangingItem;

protected:
    void updatePolish() override;

private:
    HeldHeight m_held;
};

}  // namespace nimbril
