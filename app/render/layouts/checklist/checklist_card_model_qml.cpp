#include "app/render/layouts/checklist/checklist_card_model_qml.h"

#include "app/render/layouts/checklist/checklist_values_qml.h"
#include "app/render/qml_module.h"

namespace nimbril {

ChecklistCardModel::ChecklistCardModel(QObject* parent) : QObject(parent), m_edits(QmlModule::scheduler()) {
    m_edits.onChange = [this] { emit changed(); };
    m_edits.onPress = [this](const ChecklistPress& press) {
        emit this->press(ActionValue(press.action), ChecklistValues::textOf(press));
    };
}

void ChecklistCardModel::setVesk(const VeskValue& vesk) {
    if (vesk == m_vesk) return;
    m_vesk = vesk;
    emit veskChanged();
    m_edits.show(ChecklistValues::shownOf(vesk));
}

QVariantList ChecklistCardModel::lines() const { return ChecklistValues::itemList(m_edits.lines()); }

QStringList ChecklistCardModel::adding() const {
    QStringList out;
    for (const auto& text : m_edits.adding()) out.append(QString::fromStdString(text));
    return out;
}

void ChecklistCardModel::toggle(const QString& id) {
    const auto drawn = m_edits.lines();
    if (const auto* item = ChecklistValues::find(drawn, id)) m_edits.toggle(*item);
}

}  // namespace nimbril
