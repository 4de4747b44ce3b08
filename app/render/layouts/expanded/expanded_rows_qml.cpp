#include "app/render/layouts/expanded/expanded_rows_qml.h"

#include <QQmlEngine>

#include "app/render/layouts/expanded/expanded_row.h"

namespace nimbril {

ExpandedRowsQml* ExpandedRowsQml::create(QQmlEngine*, QJSEngine*) {
    static ExpandedRowsQml instance;
    QQmlEngine::setObjectOwnership(&instance, QQmlEngine::CppOwnership);
    return &instance;
}

double ExpandedRowsQml::attentionBarInset() const { return kAttentionBarInset; }

}  // namespace nimbril
