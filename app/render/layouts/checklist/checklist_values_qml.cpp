#include "app/render/layouts/checklist/checklist_values_qml.h"

#include "app/design/formatting.h"
#include "app/render/components/action_value.h"

namespace nimbril::ChecklistValues {

ChecklistContent shownOf(const VeskValue& vesk) {
    if (!vesk.get()) return {};
    const auto* content = vesk.get()->payload.content.as<ChecklistContent>();
    if (!content) return {};
    return content->shown(vesk.get()->pressed);
}

QVariantMap itemMap(const ChecklistItem& item) {
    return {
        {"id", QString::fromStdString(item.id)},
        {"title", QString::fromStdString(item.title)},
        {"done", item.isDone()},
        {"hasSubtitle", item.subtitle.has_value()},
        {"subtitle", item.subtitle ? QString::fromStdString(Formatting::withoutCodeMarks(*item.subtitle)) : QString()}};
}

QVariantList itemList(const std::vector<ChecklistItem>& items) {
    QVariantList list;
    for (const auto& item : items) list.append(itemMap(item));
    return list;
}

const ChecklistItem* find(const std::vector<ChecklistItem>& items, const QString& id) {
    const std::string key = id.toStdString();
    for (const auto& item : items)
        if (item.id == key) return &item;
    return nullptr;
}

QVariant actionOf(const ChecklistPress& press) { return QVariant::fromValue(ActionValue(press.action)); }

QVariant textOf(const ChecklistPress& press) {
    return press.text ? QVariant(QString::fromStdString(*press.text)) : QVariant();
}

}  // namespace nimbril::ChecklistValues
