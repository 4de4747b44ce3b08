#include "app/settings/qt/custom_vesks_section_object.h"

#include <QLocale>
#include <cmath>

#include "app/settings/components/custom_vesk_editor.h"
#include "app/sources/builtins/custom/custom_vesk_store.h"

namespace nimbril {
namespace {

QString text(const std::string& value) { return QString::fromStdString(value); }

}  // namespace

CustomVesksSectionObject::CustomVesksSectionObject(CustomVeskStore& store, HttpClient& web, QObject* parent)
    : QObject(parent), m_store(store), m_web(web), m_watch(store.observe([this] {
          emit changed();
          emit editorChanged();
      })) {}

CustomVesksSectionObject::~CustomVesksSectionObject() = default;

QVariantList CustomVesksSectionObject::rows() const {
    QVariantList rows;
    for (const CustomVesk& vesk : m_store.vesks())
        rows.push_back(QVariantMap{{"id", text(vesk.id)},
                                   {"icon", text(vesk.icon)},
                                   {"title", text(CustomVesksSectionText::rowTitle(vesk))},
                                   {"detail", text(CustomVesksSectionText::rowDetail(vesk))}});
    return rows;
}

QVariantList CustomVesksSectionObject::refreshChoices() const {
    QVariantList choices;
    for (const std::int64_t minutes : CustomVesksSectionText::kRefreshChoices)
        choices.push_back(QVariantMap{{"minutes", qlonglong(minutes)},
                                      {"title", text(CustomVesksSectionText::refreshTitle(minutes))}});
    return choices;
}

QVariantMap CustomVesksSectionObject::editor() const {
    if (!m_editor) return {};
    const CustomVeskEditor& e = *m_editor;
    const CustomVesk& v = e.vesk;
    int refreshIndex = -1;
    for (int i = 0; i < int(std::size(CustomVesksSectionText::kRefreshChoices)); ++i)
        if (CustomVesksSectionText::kRefreshChoices[i] == v.refreshMinutes) refreshIndex = i;
    QVariantMap map{
        {"name", text(v.name)},
        {"icon", text(v.icon)},
        {"url", text(v.url)},
        {"path", text(v.path)},
        {"unit", text(v.unit)},
        {"format", int(v.format)},
        {"showsUnit", v.format == CustomVesk::Format::number || v.format == CustomVesk::Format::currency},
        {"unitLabel", v.format == CustomVesk::Format::currency ? "Currency" : "Unit"},
        {"unitPlaceholder", v.format == CustomVesk::Format::currency ? "USD" : "ms"},
        {"refreshIndex", refreshIndex},
        {"condition", int(v.alert.condition)},
        {"showsThreshold", v.alert.condition == CustomVesk::Alert::Condition::above ||
                               v.alert.condition == CustomVesk::Alert::Condition::below},
        {"threshold", QLocale().toString(v.alert.threshold, 'g', 15)},
        {"tokenPrompt", text(e.tokenPrompt())},
        {"isNew", e.isNew()},
        {"confirmTitle", QString::fromUtf8(e.confirmTitle().data(), qsizetype(e.confirmTitle().size()))},
        {"canTest", e.canTest()},
        {"canSave", e.canSave()},
        {"saving", e.isSaving()},
        {"tokenError", text(e.tokenError().value_or(""))},
        {"testing", e.isTesting()},
        {"hint", text(e.hint().value_or(""))},
        {"hasOutcome", e.outcome().has_value()},
        {"succeeded", e.outcome() && e.outcome()->ok()},
        {"outcome",
         e.outcome() ? text(CustomVeskEditor::outcomeText(*e.outcome(), QLocale().name().toStdString())) : QString()},
    };
    return map;
}

void CustomVesksSectionObject::open(const CustomVesk& vesk) {
    m_editor = std::make_unique<CustomVeskEditor>(m_store, m_web, vesk);
    emit editorChanged();
}

void CustomVesksSectionObject::addNew() { open(CustomVesk::make()); }

void CustomVesksSectionObject::edit(const QString& id) {
    for (const CustomVesk& vesk : m_store.vesks())
        if (vesk.id == id.toStdString()) {
            m_editor = std::make_unique<CustomVeskEditor>(m_store, m_web, vesk);
            emit editorChanged();
            return;
        }
}

void CustomVesksSectionObject::set(const QString& field, const QVariant& value) {
    if (!m_editor) return;
    CustomVesk& v = m_editor->vesk;
    const std::string word = value.toString().toStdString();
    if (field == "name")
        v.name = word;
    else if (field == "icon")
        v.icon = word;
    else if (field == "url")
        v.url = word;
    else if (field == "path")
        v.path = word;
    else if (field == "unit")
        v.unit = word;
    else if (field == "token")
        m_editor->token = word;
    else if (field == "format" && value.toInt() >= 0 && value.toInt() <= int(CustomVesk::Format::text))
        v.format = CustomVesk::Format(value.toInt());
    else if (field == "condition" && value.toInt() >= 0 && value.toInt() <= int(CustomVesk::Alert::Condition::changes))
        v.alert.condition = CustomVesk::Alert::Condition(value.toInt());
    else if (field == "refreshMinutes")
        for (const std::int64_t minutes : CustomVesksSectionText::kRefreshChoices)
            if (minutes == value.toLongLong()) v.refreshMinutes = minutes;
    if (field == "threshold") {
        bool read = false;
        const double number = QLocale().toDouble(value.toString().trimmed(), &read);
        if (read && std::isfinite(number)) v.alert.threshold = number;
    }
    emit editorChanged();
}

void CustomVesksSectionObject::test() {
    if (!m_editor) return;
    m_editor->test([this] { emit editorChanged(); });
    emit editorChanged();
}

void CustomVesksSectionObject::save() {
    if (!m_editor || !m_editor->canSave()) return;
    CustomVeskEditor* editor = m_editor.get();
    // The sheet closes once the keyring kept the token; a refusal is told on the sheet.
    editor->save([this, editor] {
        if (m_editor.get() != editor) return;
        if (editor->tokenError())
            emit editorChanged();
        else
            cancel();
    });
    if (m_editor.get() == editor) emit editorChanged();
}

void CustomVesksSectionObject::remove() {
    if (!m_editor || m_editor->isNew()) return;
    m_editor->remove();
    cancel();
}

void CustomVesksSectionObject::cancel() {
    m_editor.reset();
    emit editorChanged();
}

}  // namespace nimbril
