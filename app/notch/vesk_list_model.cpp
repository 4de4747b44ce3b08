#include "app/notch/vesk_list_model.h"

#include "app/render/components/vesk_value.h"

namespace nimbril {

VeskListModel::VeskListModel(VeskStore& store, QObject* parent) : KeyedRowsModel("vesk", parent), m_store(store) {
    m_observer = m_store.observe([this](const VeskStore::Change& change) {
        if (change.property == VeskStore::Property::vesks && !change.vesks.empty()) follow();
    });
    follow();
}

VeskListModel::~VeskListModel() = default;

void VeskListModel::follow() {
    std::vector<Row> rows;
    rows.reserve(m_store.vesks().size());
    for (const VeskPtr& vesk : m_store.vesks()) rows.push_back({vesk->id(), QVariant::fromValue(VeskValue(vesk))});
    setRows(std::move(rows));
}

}  // namespace nimbril
