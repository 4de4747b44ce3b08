#include "app/render/layouts/checklist/checklist_hero_model_qml.h"

#include "app/render/layouts/checklist/checklist_texts.h"
#include "app/render/layouts/checklist/checklist_values_qml.h"
#include "app/render/qml_module.h"

namespace nimbril {

ChecklistHeroModel::ChecklistHeroModel(QObject* parent) : QObject(parent), m_edits(QmlModule::scheduler()) {
    m_edits.onChange = [this] { emit changed(); };
    m_edits.onPress = [this](const ChecklistPress& press) {
        emit this->press(ActionValue(press.action), ChecklistValues::textOf(press));
    };
}

void ChecklistHeroModel::setVesk(const VeskValue& vesk) {
    if (vesk == m_vesk) return;
    m_vesk = vesk;
    emit veskChanged();
    m_edits.show(ChecklistValues::shownOf(vesk));
}

QVariantList ChecklistHeroModel::items() const { return ChecklistValues::itemList(m_edits.items()); }

QStringList ChecklistHeroModel::adds() const {
    QStringList out;
    for (const auto& text : m_edits.changes().adds) out.append(QString::fromStdString(text));
    return out;
}

QString ChecklistHeroModel::footerCount() const {
    return QString::fromStdString(
        ChecklistTexts::footerCount(m_edits.doneCount(), std::int64_t(m_edits.items().size())));
}

QString ChecklistHeroModel::draggingId() const {
    return m_edits.dragging() ? QString::fromStdString(m_edits.dragging()->id) : QString();
}

QString ChecklistHeroModel::placeholder() const {
    return QString::fromStdString(m_edits.content().placeholder.value_or("Add an item"));
}

double ChecklistHeroModel::offsetOf(int index) const {
    const auto drawn = m_edits.items();
    if (index < 0 || std::size_t(index) >= drawn.size()) return 0;
    return ChecklistReorder::offset(m_edits.dragging(), drawn[std::size_t(index)], index, drawn, m_edits.rowHeight());
}

void ChecklistHeroModel::toggle(const QString& id) {
    const auto drawn = m_edits.items();
    if (const auto* item = ChecklistValues::find(drawn, id)) m_edits.toggle(*item);
}

void ChecklistHeroModel::rename(const QString& id, const QString& text) {
    const auto drawn = m_edits.items();
    if (const auto* item = ChecklistValues::find(drawn, id)) m_edits.rename(*item, text.toStdString());
}

void ChecklistHeroModel::remove(const QString& id) {
    const auto drawn = m_edits.items();
    if (const auto* item = ChecklistValues::find(drawn, id)) m_edits.remove(*item);
}

void ChecklistHeroModel::add(const QString& text) { m_edits.add(text.toStdString()); }

bool ChecklistHeroModel::dragMoved(int index, double translation) {
    const auto drawn = m_edits.items();
    if (index < 0 || std::size_t(index) >= drawn.size()) return false;
    return m_edits.dragMoved(drawn[std::size_t(index)], index, translation);
}

}  // namespace nimbril
