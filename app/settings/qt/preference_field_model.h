#pragma once

#include <QLocale>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <string>

#include "app/platform/scheduler.h"
#include "app/system/preference_backing.h"
#include "app/system/preference_definition.h"

namespace nimbril {

// One option field of a detail page: it loads the stored value (or the default) on creation and
// writes back through the backing by the option's rules. Text, password and number fields write
// on commit (Return, focus loss, the field's end); a multi-line text also 1.2 s after its last
// edit. A stored secret is never read out. Main thread only.
class PreferenceFieldModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    // An OptionKind.Kind value.
    Q_PROPERTY(int kind READ kind CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool multiline READ multiline CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QString placeholder READ placeholder CONSTANT)
    Q_PROPERTY(QString linkTitle READ linkTitle CONSTANT)
    Q_PROPERTY(QString linkURL READ linkURL CONSTANT)
    Q_PROPERTY(QVariantList choices READ choices CONSTANT)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString numberText READ numberText WRITE setNumberText NOTIFY numberChanged)
    Q_PROPERTY(bool flag READ flag WRITE setFlag NOTIFY flagChanged)
    Q_PROPERTY(int choiceIndex READ choiceIndex NOTIFY textChanged)
    Q_PROPERTY(QString prompt READ prompt NOTIFY secretChanged)
    Q_PROPERTY(bool secretIsSaved READ secretIsSaved NOTIFY secretChanged)

public:
    static constexpr double kMultilineCommitDelaySeconds = 1.2;

    PreferenceFieldModel(PreferenceDefinition definition, PreferenceBacking& backing, std::string ownerID,
                         Scheduler& scheduler, QLocale locale = QLocale(), QObject* parent = nullptr);
    // Commits what was typed, as leaving the field does.
    ~PreferenceFieldModel() override;

    QString name() const { return QString::fromStdString(m_definition.name); }
    int kind() const { return int(m_definition.type); }
    QString title() const { return QString::fromStdString(m_definition.title); }
    bool multiline() const { return m_definition.multiline.value_or(false); }
    QString description() const;
    QString placeholder() const;
    // Only an https link (the scheme in any case) is offered.
    QString linkTitle() const;
    QString linkURL() const;
    QVariantList choices() const;

    QString text() const { return m_text; }
    void setText(const QString& text);
    double number() const { return m_number; }
    void setNumber(double number);
    QString numberText() const;
    // Read in the locale's decimal format; a text it cannot read leaves the number as it was.
    void setNumberText(const QString& text);
    bool flag() const { return m_flag; }
    void setFlag(bool flag);
    int choiceIndex() const;
    QString prompt() const;
    bool secretIsSaved() const { return m_secretIsSaved; }

    // A dropdown's pick: stores the option's value at once.
    Q_INVOKABLE void pick(int index);
    // Return, focus loss and the field's end.
    Q_INVOKABLE void commit();

signals:
    void textChanged();
    void numberChanged();
    void flagChanged();
    void secretChanged();

private:
    void load();

    PreferenceDefinition m_definition;
    PreferenceBacking& m_backing;
    std::string m_ownerID;
    ScheduledTask m_pendingSave;
    QLocale m_locale;
    QString m_text;
    double m_number = 0;
    bool m_flag = false;
    bool m_hasLoaded = false;
    bool m_secretIsSaved = false;
};

}  // namespace nimbril
