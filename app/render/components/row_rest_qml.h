#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "app/render/components/row_rest.h"

namespace nimbril {

// RowRest for QML: the panel row writes `hovering` from its hover handler and reads back
// whether the pointer hovers and whether it rests. Waits on the QML module's scheduler.
class RowRestQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(RowRest)
    Q_PROPERTY(bool hovering READ isHovering WRITE setHovering NOTIFY changed)
    Q_PROPERTY(bool isHovering READ isHovering NOTIFY changed)
    Q_PROPERTY(bool isResting READ isResting NOTIFY changed)

public:
    explicit RowRestQml(QObject* parent = nullptr);

    bool isHovering() const { return m_rest.isHovering(); }
    bool isResting() const { return m_rest.isResting(); }
    void setHovering(bool hovering) { m_rest.setHovering(hovering); }

signals:
    void changed();

private:
    RowRest m_rest;
};

}  // namespace nimbril
