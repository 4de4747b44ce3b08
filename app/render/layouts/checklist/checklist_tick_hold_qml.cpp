#include "app/render/layouts/checklist/checklist_tick_hold_qml.h"

#include "app/render/layouts/checklist/checklist_values_qml.h"
#include "app/render/qml_module.h"

namespace nimbril {

ChecklistTickHoldModel::ChecklistTickHoldModel(QObject* parent) : QObject(parent), m_hold(QmlModule::scheduler()) {
    m_hold.onChange = [this] { emit changed(); };
    m_hold.onCheck = [this](const ChecklistItem& item) {
        const ChecklistPress press = ChecklistPresses::toggle(ChecklistItem{item.id, item.title, false, {}});
        emit this->press(ActionValue(press.action), ChecklistValues::textOf(press));
    };
}

void ChecklistTickHoldModel::setVesk(const VeskValue& vesk) {
    if (vesk == m_vesk) return;
    m_vesk = vesk;
    m_shown = ChecklistValues::shownOf(vesk);
    emit veskChanged();
    emit changed();
}

QVariant ChecklistTickHoldModel::lineItem() const {
    const auto item = m_hold.lineItem(m_shown);
    return item ? QVariant(ChecklistValues::itemMap(*item)) : QVariant();
}

QString ChecklistTickHoldModel::justTickedId() const {
    return m_hold.justTicked() ? QString::fromStdString(m_hold.justTicked()->id) : QString();
}

void ChecklistTickHoldModel::tick(const QString& id) {
    if (const auto* item = ChecklistValues::find(m_shown.items, id)) m_hold.tick(*item);
}

}  // namespace nimbril
