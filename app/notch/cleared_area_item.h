#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace nimbril {

// Leaves its rectangle of the window as the window's background (transparent, for the notch),
// over whatever was drawn there before it, and keeps the software renderer from painting what
// lies beneath. The notch uses it to hide the part
// of a content laid out at the size the shape is growing to that the shape has not uncovered yet:
// a clip that follows the growing shape changes at every frame, and the software renderer then
// paints again everything inside the clip, however still it stands. Its edges lie on whole device
// pixels, where the outline's do. Only the software renderer can clear; elsewhere it draws nothing
// and says so in `clears`.
class ClearedAreaItem : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(ClearedArea)
    Q_PROPERTY(bool clears READ clears NOTIFY clearsChanged)

public:
    explicit ClearedAreaItem(QQuickItem* parent = nullptr);

    bool clears() const { return m_clears; }

signals:
    void clearsChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void setClears(bool clears);

    bool m_clears = false;
};

}  // namespace nimbril
