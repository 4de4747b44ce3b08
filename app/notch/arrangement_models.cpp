#include "app/notch/arrangement_models.h"

#include "app/notch/arrangement_values.h"
#include "app/notch/notch_data.h"

namespace nimbril {
namespace {

std::vector<KeyedRowsModel::Row> chipRows(const std::vector<Arrangement::Chip>& chips) {
    std::vector<KeyedRowsModel::Row> rows;
    rows.reserve(chips.size());
    for (const Arrangement::Chip& chip : chips) rows.push_back({chip.id(), QVariant::fromValue(EarChipValue(chip))});
    return rows;
}

std::vector<KeyedRowsModel::Row> entryRows(const std::vector<Arrangement::PanelEntry>& entries) {
    std::vector<KeyedRowsModel::Row> rows;
    rows.reserve(entries.size());
    for (const Arrangement::PanelEntry& entry : entries)
        rows.push_back({entry.id(), QVariant::fromValue(PanelEntryValue(entry))});
    return rows;
}

}  // namespace

ArrangementModels::ArrangementModels(const NotchData& data, QObject* parent) : QObject(parent), m_data(data) {
    m_storeObserver = m_data.store().observe([this](const VeskStore::Change& change) {
        if (change.property == VeskStore::Property::vesks && !change.vesks.empty()) refresh();
    });
    m_layoutObserver = m_data.layouts().observe([this] { refresh(); });
    refresh();
}

ArrangementModels::~ArrangementModels() {
}

void ArrangementModels::refresh() {
    const Arrangement arrangement = m_data.arrangement();
    m_left.setRows(chipRows(arrangement.left));
    m_right.setRows(chipRows(arrangement.right));
    m_panel.setRows(entryRows(arrangement.panel));
}

}  // namespace nimbril
