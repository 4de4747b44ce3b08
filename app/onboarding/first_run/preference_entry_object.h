#pragma once

#include "app/onboarding/first_run/preference_entry.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace nimbril {

// The connect card's preference form as its view reads and presses it. The fields change only
// when the pick's definitions do, so typing never rebuilds them; the typed texts come apart.
// A form coming on screen opens a fresh one (its first focus not yet placed).
class PreferenceEntryObject final : public QObject {
    Q_OBJECT
    // {name, prompt, secure, description, linkTitle, linkURL} per field, in the model's order.
    Q_PROPERTY(QVariantList fields READ fields NOTIFY fieldsChanged)
    Q_PROPERTY(QString insteadTitle READ insteadTitle NOTIFY fieldsChanged)
    Q_PROPERTY(QString insteadIcon READ insteadIcon NOTIFY fieldsChanged)
    // The typed text by field name.
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY textsChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY textsChanged)
    // The field the form put the focus in, or empty.
    Q_PROPERTY(QString focused READ focused NOTIFY focusedChanged)

public:
    PreferenceEntryObject(FirstRun& firstRun, Scheduler& scheduler, QObject* parent = nullptr);

    QVariantList fields() const { return m_fields; }
    QString insteadTitle() const;
    QString insteadIcon() const;
    QVariantMap texts() const { return m_texts; }
    bool canSave() const { return m_form && m_form->canSave(); }
    QString focused() const;

    // The connect card's pick, or none; told on every change of the onboarding.
    void follow(const std::optional<FirstRunPick>& pick);

    Q_INVOKABLE void open(bool waits);
    Q_INVOKABLE void close();
    Q_INVOKABLE void setText(const QString& name, const QString& text);
    Q_INVOKABLE bool save();
    Q_INVOKABLE void takeInstead();
    Q_INVOKABLE void setFocused(const QString& name);

signals:
    void fieldsChanged();
    void textsChanged();
    void focusedChanged();

private:
    void renew();
    void update();
    template <typename Write>
    bool writing(Write write);

    FirstRun& m_firstRun;
    Scheduler& m_scheduler;
    std::optional<FirstRunPick> m_pick;
    std::unique_ptr<PreferenceEntry> m_form;
    QVariantList m_fields;
    QVariantMap m_texts;
    bool m_canSave = false;
    bool m_busy = false;
    bool m_renewLater = false;
    // What the connect card showed last while the form was writing: none when nothing was heard.
    std::optional<std::optional<FirstRunPick>> m_followed;
};

}  // namespace nimbril
