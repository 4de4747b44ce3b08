#include "app/render/controls/tool_field_item.h"

#include "app/render/controls/whole_utf8.h"

#include <QVariantMap>

#include "app/render/controls/tool_controls_qml.h"
#include "app/tools/controls/file_well_rules.h"

#include "app/tools/controls/field_control.h"
#include "app/tools/tool_session.h"

namespace nimbril {

namespace {

const ToolFieldKind::Number* numberOf(const ToolField& field) { return field.kind.as<ToolFieldKind::Number>(); }

QVariant optionalNumber(const std::optional<double>& value) { return value ? QVariant(*value) : QVariant(); }

}  // namespace

ToolFieldItem::ToolFieldItem(std::shared_ptr<ToolSession> session, ToolField field, QObject* parent)
    : QObject(parent), m_session(std::move(session)), m_field(std::move(field)) {
    m_changes = m_session->subscribe([this] { emit valueChanged(); });
}

QString ToolFieldItem::label() const { return QString::fromStdString(m_field.label.value_or("")); }

QString ToolFieldItem::placeholder() const {
    if (m_field.kind.is<ToolFieldKind::Code>()) return QString::fromStdString(FieldControls::codePlaceholder(m_field));
    if (m_field.kind.is<ToolFieldKind::Color>())
        return QString::fromStdString(FieldControls::colorPlaceholder(m_field));
    return QString::fromStdString(m_field.placeholder.value_or(""));
}

bool ToolFieldItem::isProse() const {
    const auto* code = m_field.kind.as<ToolFieldKind::Code>();
    return code && code->language == "prose";
}

QVariantList ToolFieldItem::options() const {
    QVariantList list;
    if (const auto* choice = m_field.kind.as<ToolFieldKind::Choice>())
        for (const ToolOption& option : choice->options)
            list.append(QVariantMap{{QStringLiteral("title"), QString::fromStdString(option.title)},
                                    {QStringLiteral("value"), QString::fromStdString(option.id)}});
    return list;
}

QVariant ToolFieldItem::min() const { return numberOf(m_field) ? optionalNumber(numberOf(m_field)->min) : QVariant(); }
QVariant ToolFieldItem::max() const { return numberOf(m_field) ? optionalNumber(numberOf(m_field)->max) : QVariant(); }
QVariant ToolFieldItem::step() const {
    return numberOf(m_field) ? optionalNumber(numberOf(m_field)->step) : QVariant();
}
QString ToolFieldItem::unit() const {
    return numberOf(m_field) ? QString::fromStdString(numberOf(m_field)->unit.value_or("")) : QString();
}

QStringList ToolFieldItem::types() const {
    QStringList list;
    if (const auto* file = m_field.kind.as<ToolFieldKind::File>())
        for (const std::string& type : file->types) list.append(QString::fromStdString(type));
    return list;
}

bool ToolFieldItem::multiple() const {
    const auto* file = m_field.kind.as<ToolFieldKind::File>();
    return file && file->multiple;
}

bool ToolFieldItem::showsRecents() const { return FieldControls::colorShowsRecents(m_field); }

std::optional<ToolValue> ToolFieldItem::stored() const {
    const auto& values = m_session->values().values;
    const auto found = values.find(m_field.id);
    return found == values.end() ? std::nullopt : std::optional<ToolValue>(found->second);
}

void ToolFieldItem::store(const ToolValue& value) { m_session->setValue(value, m_field.id); }

QString ToolFieldItem::text() const { return wholeUtf8(FieldControls::text(stored())); }
void ToolFieldItem::setText(const QString& text) { store(ToolValue::text(text.toStdString())); }

QStringList ToolFieldItem::files() const {
    QStringList list;
    for (const std::string& url : FieldControls::files(stored())) list.append(QString::fromStdString(url));
    return list;
}
void ToolFieldItem::setFiles(const QStringList& files) {
    std::vector<std::string> urls;
    for (const QString& url : files) urls.push_back(url.toStdString());
    store(ToolValue::files(std::move(urls)));
}

QString ToolFieldItem::choice() const {
    const auto* choice = m_field.kind.as<ToolFieldKind::Choice>();
    return QString::fromStdString(
        FieldControls::choice(stored(), choice ? choice->options : std::vector<ToolOption>{}));
}
void ToolFieldItem::setChoice(const QString& choice) { store(ToolValue::choice(choice.toStdString())); }

bool ToolFieldItem::toggle() const { return FieldControls::toggle(stored()); }
void ToolFieldItem::setToggle(bool on) { store(ToolValue::flag(on)); }

double ToolFieldItem::number() const {
    return numberOf(m_field) ? FieldControls::number(stored(), *numberOf(m_field)) : 0;
}
void ToolFieldItem::setNumber(double number) { store(ToolValue::number(number)); }

QVariantList ToolFieldItem::pairs() const {
    QVariantList list;
    for (const ToolPair& pair : FieldControls::pairs(stored()))
        list.append(QVariantMap{{QStringLiteral("id"), QString::fromStdString(pair.id)},
                                {QStringLiteral("name"), QString::fromStdString(pair.name)},
                                {QStringLiteral("value"), QString::fromStdString(pair.value)}});
    return list;
}
void ToolFieldItem::setPairs(const QVariantList& list) {
    // Rows keep their ids, links and tones: only names and values come from the view.
    const std::vector<ToolPair> before = FieldControls::pairs(stored());
    std::vector<ToolPair> pairs;
    for (const QVariant& entry : list) {
        const QVariantMap map = entry.toMap();
        ToolPair pair;
        const std::string id = map.value(QStringLiteral("id")).toString().toStdString();
        for (const ToolPair& old : before)
            if (old.id == id) pair = old;
        if (!id.empty()) pair.id = id;
        pair.name = map.value(QStringLiteral("name")).toString().toStdString();
        pair.value = map.value(QStringLiteral("value")).toString().toStdString();
        pairs.push_back(std::move(pair));
    }
    store(ToolValue::pairs(std::move(pairs)));
}

void ToolFieldItem::picked() { m_session->picked(); }

// The answers go to the session, which outlives this item: the page lets its items go while the
// notch is aside.
void ToolFieldItem::pickColor() {
    ToolControlsQml::instance().pickColor(
        [session = std::weak_ptr<ToolSession>(m_session), id = m_field.id](const QString& text) {
            const auto live = session.lock();
            if (!live) return;
            live->setValue(ToolValue::text(text.toStdString()), id);
            live->picked();
        });
}

void ToolFieldItem::chooseFiles() {
    ToolControlsQml::instance().chooseFiles(
        types(), multiple(),
        [session = std::weak_ptr<ToolSession>(m_session), id = m_field.id,
         multiple = multiple()](const QStringList& urls) {
            const auto live = session.lock();
            if (!live || urls.isEmpty()) return;
            std::vector<std::string> chosen;
            for (const QString& url : urls) chosen.push_back(url.toStdString());
            const auto& values = live->values().values;
            const auto found = values.find(id);
            const std::vector<std::string> current =
                FieldControls::files(found == values.end() ? std::nullopt : std::optional<ToolValue>(found->second));
            live->setValue(ToolValue::files(FileWellRules::chosen(chosen, multiple, current)), id);
        });
}

}  // namespace nimbril
