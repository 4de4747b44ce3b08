#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// The constants of the expanded rows for QML.
class ExpandedRowsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ExpandedRows)
    QML_SINGLETON
    Q_PROPERTY(double attentionBarInset READ attentionBarInset CONSTANT)

public:
    static ExpandedRowsQml* create(QQmlEngine*, QJSEngine*);

    double attentionBarInset() const;
};

}  // namespace nimbril
