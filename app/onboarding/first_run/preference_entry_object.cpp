#include "app/onboarding/first_run/preference_entry_object.h"

#include <utility>

namespace nimbril {

namespace {

QString toText(const std::string& value) { return QString::fromStdString(value); }

}  // namespace

PreferenceEntryObject::PreferenceEntryObject(FirstRun& firstRun, Scheduler& scheduler, QObject* parent)
    : QObject(parent), m_firstRun(firstRun), m_scheduler(scheduler) {}

QString PreferenceEntryObject::insteadTitle() const {
    return m_pick && m_pick->instead ? toText(m_pick->instead->title) : QString();
}

QString PreferenceEntryObject::insteadIcon() const {
    return m_pick && m_pick->instead ? toText(m_pick->instead->icon) : QString();
}

QString PreferenceEntryObject::focused() const {
    return m_form && m_form->focused() ? toText(*m_form->focused()) : QString();
}

void PreferenceEntryObject::follow(const std::optional<FirstRunPick>& pick) {
    // A change heard while the form itself writes to the model waits until that write is over.
    if (m_busy) {
        m_followed = pick;
        return;
    }
    if (pick != m_pick) {
        m_pick = pick;
        renew();
    }
    update();
    if (m_form) m_form->takePending();
}

void PreferenceEntryObject::renew() {
    // The form being written through stays until that write is over.
    if (m_busy) {
        m_renewLater = true;
        return;
    }
    m_form.reset();
    if (m_pick) {
        m_form = std::make_unique<PreferenceEntry>(m_firstRun, *m_pick, m_scheduler);
        m_form->onFocus = [this] { emit focusedChanged(); };
    }
    emit focusedChanged();
}

void PreferenceEntryObject::update() {
    QVariantList fields;
    QVariantMap texts;
    if (m_form)
        for (const auto& definition : m_form->definitions()) {
            const QString name = toText(definition.name);
            fields << QVariantMap{
                {QStringLiteral("name"), name},
                {QStringLiteral("prompt"), toText(PreferenceEntry::prompt(definition))},
                {QStringLiteral("secure"), PreferenceEntry::isSecure(definition)},
                {QStringLiteral("description"), toText(definition.description.value_or(""))},
                {QStringLiteral("linkTitle"), definition.link ? toText(definition.link->title) : QString()},
                {QStringLiteral("linkURL"), definition.link ? toText(definition.link->url) : QString()}};
            texts.insert(name, toText(m_form->entry(definition.name)));
        }
    if (fields != m_fields) {
        m_fields = fields;
        emit fieldsChanged();
    }
    const bool canSave = this->canSave();
    if (texts != m_texts || canSave != m_canSave) {
        m_texts = texts;
        m_canSave = canSave;
        emit textsChanged();
    }
}

void PreferenceEntryObject::open(bool waits) {
    if (m_busy) return;
    renew();
    update();
    if (waits && m_form) m_form->shown();
}

void PreferenceEntryObject::close() { renew(); }

template <typename Write>
bool PreferenceEntryObject::writing(Write write) {
    if (!m_form || m_busy) return false;
    m_busy = true;
    m_followed.reset();
    const bool done = write(*m_form);
    m_busy = false;
    if (std::exchange(m_renewLater, false)) renew();
    if (m_followed) follow(*std::exchange(m_followed, std::nullopt));
    return done;
}

void PreferenceEntryObject::setText(const QString& name, const QString& typed) {
    writing([&](PreferenceEntry& form) {
        form.setEntry(name.toStdString(), typed.toStdString());
        return true;
    });
}

bool PreferenceEntryObject::save() {
    return writing([](PreferenceEntry& form) { return form.save(); });
}

void PreferenceEntryObject::takeInstead() {
    writing([](PreferenceEntry& form) {
        form.takeInstead();
        return true;
    });
}

void PreferenceEntryObject::setFocused(const QString& name) {
    if (!m_form) return;
    m_form->setFocused(name.isEmpty() ? std::nullopt : std::optional<std::string>(name.toStdString()));
    emit focusedChanged();
}

}  // namespace nimbril
