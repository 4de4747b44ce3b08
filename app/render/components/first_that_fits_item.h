#pragma once

#include <QtQml/qqmlregistration.h>

#include "app/render/components/arranging_item.h"

namespace nimbril {

// Shows the first of its children whose implicit width fits its width, else the last, and
// hides the others; all are built, so each keeps measuring. Its implicit width is the first
// child's, its implicit height the shown child's.
class FirstThatFitsItem : public ArrangingItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(FirstThatFits)
    Q_PROPERTY(int chosen READ chosen NOTIFY chosenChanged)

public:
    explicit FirstThatFitsItem(QQuickItem* parent = nullptr);

    // The index of the shown child among the candidates; -1 with none.
    int chosen() const { return m_chosen; }

signals:
    void chosenChanged();

protected:
    void updatePolish() override;

private:
    int m_chosen = -1;
};

}  // namespace nimbril
