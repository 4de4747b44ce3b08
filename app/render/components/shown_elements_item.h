#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace nimbril {

// An item that assistive technology reads as a group of the elements inside it that are shown:
// an item hidden inside it is left out with everything it holds, as the screen leaves it out.
// Qt Quick alone would still list it, "not showing" (a page kept ready beneath the one shown).
// Inside the elements it lists, Qt Quick's own rules apply again.
class ShownElementsItem : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(ShownElements)

public:
    explicit ShownElementsItem(QQuickItem* parent = nullptr);

    // The elements assistive technology reads in it now, in the order their items are laid out:
    // the first accessible item down each shown branch.
    QList<QQuickItem*> shownElements() const;

protected:
    void componentComplete() override;
};

}  // namespace nimbril
