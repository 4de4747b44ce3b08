#include "app/settings/qt/preference_field_model.h"

#include <QUrl>
#include <QVariantMap>

namespace nimbril {

using Kind = PreferenceDefinition::Kind;

PreferenceFieldModel::PreferenceFieldModel(PreferenceDefinition definition, PreferenceBacking& backing,
                                           std::string ownerID, Scheduler& scheduler, QLocale locale, QObject* parent)
    : QObject(parent),
      m_definition(std::move(definition)),
      m_backing(backing),
      m_ownerID(std::move(ownerID)),
      m_pendingSave(scheduler),
      m_locale(std::move(locale)) {
    load();
}

PreferenceFieldModel::~PreferenceFieldModel() {
    m_pendingSave.cancel();
    commit();
}

void PreferenceFieldModel::load() {
    if (m_definition.type == Kind::password) {
        m_secretIsSaved = m_backing.hasSecret(m_definition.name, m_ownerID);
    } else {
        std::optional<PreferenceValue> value = m_backing.preferenceValue(m_definition.name, m_ownerID);
        if (!value) value = m_definition.defaultValue;
        if (value) {
            if (const auto* text = std::get_if<std::string>(&*value)) m_text = QString::fromStdString(*text);
            if (const auto* flag = std::get_if<bool>(&*value)) m_flag = *flag;
            if (const auto* number = std::get_if<double>(&*value)) m_number = *number;
        }
    }
    m_hasLoaded = true;
}

QString PreferenceFieldModel::description() const {
    return QString::fromStdString(m_definition.description.value_or(""));
}

QString PreferenceFieldModel::placeholder() const {
    return QString::fromStdString(m_definition.placeholder.value_or(""));
}

QString PreferenceFieldModel::linkTitle() const {
    return linkURL().isEmpty() ? QString() : QString::fromStdString(m_definition.link->title);
}

QString PreferenceFieldModel::linkURL() const {
    if (!m_definition.link) return {};
    const QString url = QString::fromStdString(m_definition.link->url);
    if (QUrl(url).scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) != 0) return {};
    return url;
}

QVariantList PreferenceFieldModel::choices() const {
    QVariantList list;
    if (m_definition.data)
        for (const auto& choice : *m_definition.data)
            list.push_back(QVariantMap{{QStringLiteral("title"), QString::fromStdString(choice.title)},
                                       {QStringLiteral("value"), QString::fromStdString(choice.value)}});
    return list;
}

void PreferenceFieldModel::setText(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    emit textChanged();
    if (m_definition.type == Kind::textfield && multiline() && m_hasLoaded)
        m_pendingSave.schedule(kMultilineCommitDelaySeconds, [this] { commit(); });
}

void PreferenceFieldModel::setNumber(double number) {
    if (number == m_number) return;
    m_number = number;
    emit numberChanged();
}

QString PreferenceFieldModel::numberText() const { return m_locale.toString(m_number, 'g', 15); }

void PreferenceFieldModel::setNumberText(const QString& text) {
    bool ok = false;
    const double number = m_locale.toDouble(text.trimmed(), &ok);
    if (ok)
        setNumber(number);
    else
        emit numberChanged();  // the field shows the number again
}

void PreferenceFieldModel::setFlag(bool flag) {
    if (flag == m_flag) return;
    m_flag = flag;
    emit flagChanged();
    if (m_hasLoaded) m_backing.setPreference(PreferenceValue{m_flag}, m_definition.name, m_ownerID);
}

int PreferenceFieldModel::choiceIndex() const {
    if (!m_definition.data) return -1;
    const std::string value = m_text.toStdString();
    for (std::size_t i = 0; i < m_definition.data->size(); ++i)
        if ((*m_definition.data)[i].value == value) return int(i);
    return -1;
}

QString PreferenceFieldModel::prompt() const {
    if (m_definition.type == Kind::password && m_secretIsSaved) return QStringLiteral("Saved \u00B7 type to replace");
    return placeholder();
}

void PreferenceFieldModel::pick(int index) {
    if (!m_definition.data || index < 0 || std::size_t(index) >= m_definition.data->size()) return;
    const std::string& value = (*m_definition.data)[std::size_t(index)].value;
    m_text = QString::fromStdString(value);
    emit textChanged();
    if (m_hasLoaded) m_backing.setPreference(PreferenceValue{value}, m_definition.name, m_ownerID);
}

void PreferenceFieldModel::commit() {
    if (!m_hasLoaded) return;
    m_pendingSave.cancel();
    const std::string& name = m_definition.name;
    switch (m_definition.type) {
        case Kind::textfield: {
            const QString trimmed = m_text.trimmed();
            if (!multiline() && trimmed != m_text) {
                m_text = trimmed;
                emit textChanged();
            }
            const std::string value = trimmed.toStdString();
            const std::optional<PreferenceValue> stored = m_backing.preferenceValue(name, m_ownerID);
            const auto* storedText = stored ? std::get_if<std::string>(&*stored) : nullptr;
            if (storedText && *storedText == value) return;
            if (!stored && value.empty()) return;
            if (value.empty())
                m_backing.setPreference(std::nullopt, name, m_ownerID);
            else
                m_backing.setPreference(PreferenceValue{value}, name, m_ownerID);
            return;
        }
        case Kind::password: {
            const std::string value = m_text.trimmed().toStdString();
            if (value.empty()) return;
            m_backing.setPreference(PreferenceValue{value}, name, m_ownerID);
            m_text.clear();
            m_secretIsSaved = true;
            emit textChanged();
            emit secretChanged();
            return;
        }
        case Kind::number: {
            const std::optional<PreferenceValue> stored = m_backing.preferenceValue(name, m_ownerID);
            const auto* storedNumber = stored ? std::get_if<double>(&*stored) : nullptr;
            if (storedNumber && *storedNumber == m_number) return;
            m_backing.setPreference(PreferenceValue{m_number}, name, m_ownerID);
            return;
        }
        case Kind::checkbox:
        case Kind::dropdown:
            return;
    }
}

}  // namespace nimbril
