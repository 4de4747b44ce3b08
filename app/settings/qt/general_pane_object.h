#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace nimbril {

class LaunchAtLogin;
class SoundPreviewing;

// What a key pressed while the shortcut recorder records does: gives up, records `combo` (a map
// {keyCode, carbonModifiers}), or neither (the key is ignored).
class ShortcutStepValue {
    Q_GADGET
    QML_VALUE_TYPE(shortcutStep)
    Q_PROPERTY(bool cancels MEMBER cancels CONSTANT)
    Q_PROPERTY(bool records MEMBER records CONSTANT)
    Q_PROPERTY(QVariantMap combo MEMBER combo CONSTANT)

public:
    bool cancels = false;
    bool records = false;
    QVariantMap combo;

    friend bool operator==(const ShortcutStepValue&, const ShortcutStepValue&) = default;
};

// What the General pane's QML asks of C++: the texts and rounding it shows, the launch-at-login
// row and the chime's preview. The settings themselves are AppSettingsObject's.
class GeneralPaneObject : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings window makes one General pane.")
    Q_PROPERTY(bool loginOn READ loginOn NOTIFY loginChanged)
    Q_PROPERTY(LoginTone loginTone READ loginTone NOTIFY loginChanged)
    Q_PROPERTY(QString loginNote READ loginNote NOTIFY loginChanged)

public:
    // LoginRow::Tone, in its order: how the launch-at-login row's note is marked, if it shows.
    enum LoginTone { NoLoginNote, LoginWarning, LoginError };
    Q_ENUM(LoginTone)

    GeneralPaneObject(LaunchAtLogin* launchAtLogin, SoundPreviewing* soundPreview, QObject* parent = nullptr);
    ~GeneralPaneObject() override;

    // Lets go of the run's objects, which may end before the window's engine.
    void release();

    Q_INVOKABLE int hoverDelayFromSlider(double position) const;
    Q_INVOKABLE QString hoverDelayText(int milliseconds) const;
    Q_INVOKABLE QString reminderLabel(int minutes) const;
    Q_INVOKABLE QList<int> reminderChoices() const;
    Q_INVOKABLE void playPreview();
    Q_INVOKABLE void setLaunchAtLogin(bool on);
    // The shortcut recorder: a combination is a map {keyCode, carbonModifiers}, or nothing.
    Q_INVOKABLE QString recorderLabel(bool recording, const QVariant& combo) const;
    Q_INVOKABLE QString recorderAccessibleLabel(const QString& name, bool recording, const QVariant& combo) const;
    // A key pressed while recording.
    Q_INVOKABLE ShortcutStepValue recordKey(int key, int modifiers) const;

    bool loginOn() const;
    LoginTone loginTone() const;
    QString loginNote() const;

signals:
    void loginChanged();

private:
    LaunchAtLogin* m_launchAtLogin;
    SoundPreviewing* m_soundPreview;
};

}  // namespace nimbril
