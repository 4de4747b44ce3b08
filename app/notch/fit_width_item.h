#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace nimbril {

// A layout of one child kept at its natural size: as wide as the child at most, the child
// vertically centred and, when `trailing`, pinned to the right edge, else to the left. Clipped,
// a child wider than the bounds loses what lies away from the pinned edge.
class FitWidthItem : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(FitWidth)
    Q_PROPERTY(bool trailing READ trailing WRITE setTrailing NOTIFY trailingChanged)

public:
    explicit FitWidthItem(QQuickItem* parent = nullptr);

    bool trailing() const { return m_trailing; }
    void setTrailing(bool trailing);

signals:
    void trailingChanged();

protected:
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    bool m_trailing = false;
};

}  // namespace nimbril
