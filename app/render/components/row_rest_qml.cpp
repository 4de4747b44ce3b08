#include "app/render/components/row_rest_qml.h"

#include "app/render/qml_module.h"

namespace nimbril {

RowRestQml::RowRestQml(QObject* parent) : QObject(parent), m_rest(QmlModule::scheduler()) {
    m_rest.changed = [this] { emit changed(); };
}

}  // namespace nimbril
