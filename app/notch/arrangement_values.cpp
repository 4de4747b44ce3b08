#include "app/notch/arrangement_values.h"

namespace nimbril {

QVariantList PanelEntryValue::vesks() const {
    QVariantList list;
    list.reserve(static_cast<qsizetype>(m_entry.vesks.size()));
    for (const VeskPtr& vesk : m_entry.vesks) list.append(QVariant::fromValue(VeskValue(vesk)));
    return list;
}

}  // namespace nimbril
