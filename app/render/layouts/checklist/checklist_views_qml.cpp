#include "app/render/layouts/checklist/checklist_views_qml.h"

#include <QQmlEngine>

#include "app/base/text_trim.h"
#include "app/layout/layout_enums.h"
#include "app/render/layouts/checklist/checklist_texts.h"
#include "app/render/layouts/checklist/checklist_values_qml.h"

namespace nimbril {

namespace {
QString qText(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

ChecklistViewsQml* ChecklistViewsQml::create(QQmlEngine*, QJSEngine*) {
    static ChecklistViewsQml* instance = [] {
        auto* made = new ChecklistViewsQml;
        QQmlEngine::setObjectOwnership(made, QQmlEngine::CppOwnership);
        return made;
    }();
    return instance;
}

ChecklistShownValue ChecklistViewsQml::shown(const VeskValue& vesk) const {
    const ChecklistContent content = ChecklistValues::shownOf(vesk);
    const auto next = content.next();
    ChecklistShownValue shown;
    shown.hasItems = !content.items.empty();
    shown.allDone = ChecklistTexts::tileSaysDone(content);
    shown.openCount = qText(ChecklistTexts::openCount(content));
    shown.hasNext = next.has_value();
    shown.nextTitle = next ? qText(next->title) : QString();
    shown.addable = content.addable.value_or(false);
    shown.placeholder = qText(content.placeholder.value_or("Add an item"));
    shown.restLine = qText(ChecklistTexts::restLine(content));
    return shown;
}

ChecklistViewsQml::GlanceKind ChecklistViewsQml::glanceKind(const VeskValue& vesk, int chipStyle) const {
    std::optional<ChipStyle> style;
    for (const ChipStyle each : allChipStyles)
        if (int(each) == chipStyle) style = each;
    return GlanceKind(ChecklistTexts::glanceKind(ChecklistValues::shownOf(vesk), style));
}

QString ChecklistViewsQml::shortTitle(const QString& title) const {
    return qText(ChecklistTexts::shortTitle(title.toStdString()));
}

QString ChecklistViewsQml::footerCount(int done, int total) const {
    return qText(ChecklistTexts::footerCount(done, total));
}

QString ChecklistViewsQml::spokenLine(const QVariantMap& item) const {
    ChecklistItem shown;
    shown.title = item.value("title").toString().toStdString();
    shown.done = item.value("done").toBool();
    return qText(ChecklistTexts::spokenLine(shown));
}

QString ChecklistViewsQml::spokenRemove(const QString& title) const {
    ChecklistItem item;
    item.title = title.toStdString();
    return qText(ChecklistTexts::spokenRemove(item));
}

QString ChecklistViewsQml::trimmed(const QString& text) const {
    return qText(std::string(trimmedWhiteSpace(text.toStdString())));
}

}  // namespace nimbril
