#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include "app/system/app_settings.h"

namespace nimbril {

// The application settings as the views and the delegate observe them: each setter writes
// through the rules of AppSettings and emits its signal only when the value changed.
class AppSettingsObject : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString expandTrigger READ expandTrigger WRITE setExpandTrigger NOTIFY expandTriggerChanged)
    Q_PROPERTY(int hoverDelayMilliseconds READ hoverDelayMilliseconds WRITE setHoverDelayMilliseconds NOTIFY
                   hoverDelayMillisecondsChanged)
    Q_PROPERTY(bool peekEnabled READ peekEnabled WRITE setPeekEnabled NOTIFY peekEnabledChanged)
    Q_PROPERTY(
        bool workingHoursEnabled READ workingHoursEnabled WRITE setWorkingHoursEnabled NOTIFY workingHoursChanged)
    Q_PROPERTY(int workingHoursStart READ workingHoursStart WRITE setWorkingHoursStart NOTIFY workingHoursChanged)
    Q_PROPERTY(int workingHoursEnd READ workingHoursEnd WRITE setWorkingHoursEnd NOTIFY workingHoursChanged)
    Q_PROPERTY(bool workingHoursWeekdaysOnly READ workingHoursWeekdaysOnly WRITE setWorkingHoursWeekdaysOnly NOTIFY
                   workingHoursChanged)
    Q_PROPERTY(QString displayMode READ displayMode WRITE setDisplayMode NOTIFY displayModeChanged)
    Q_PROPERTY(
        QString fullscreenBehavior READ fullscreenBehavior WRITE setFullscreenBehavior NOTIFY fullscreenBehaviorChanged)
    Q_PROPERTY(bool hapticsEnabled READ hapticsEnabled WRITE setHapticsEnabled NOTIFY hapticsEnabledChanged)
    Q_PROPERTY(bool hideFromScreenRecording READ hideFromScreenRecording WRITE setHideFromScreenRecording NOTIFY
                   hideFromScreenRecordingChanged)
    Q_PROPERTY(QVariant toggleHotKey READ toggleHotKeyVariant WRITE setToggleHotKeyVariant NOTIFY toggleHotKeyChanged)
    Q_PROPERTY(QVariant hideHotKey READ hideHotKeyVariant WRITE setHideHotKeyVariant NOTIFY hideHotKeyChanged)
    Q_PROPERTY(
        QVariant quickAddHotKey READ quickAddHotKeyVariant WRITE setQuickAddHotKeyVariant NOTIFY quickAddHotKeyChanged)
    Q_PROPERTY(bool hasCompletedOnboarding READ hasCompletedOnboarding WRITE setHasCompletedOnboarding NOTIFY
                   hasCompletedOnboardingChanged)
    Q_PROPERTY(bool soundsEnabled READ soundsEnabled WRITE setSoundsEnabled NOTIFY soundsEnabledChanged)
    Q_PROPERTY(int attentionReminderMinutes READ attentionReminderMinutes WRITE setAttentionReminderMinutes NOTIFY
                   attentionReminderMinutesChanged)

public:
    // Reads the settings from `defaults`, which must outlive this object.
    explicit AppSettingsObject(DefaultsStore& defaults, QObject* parent = nullptr);

    const AppSettings& settings() const { return m_settings; }
    NotchBehavior notchBehavior() const { return m_settings.notchBehavior(); }

    QString expandTrigger() const;
    int hoverDelayMilliseconds() const { return m_settings.hoverDelayMilliseconds(); }
    bool peekEnabled() const { return m_settings.peekEnabled(); }
    const WorkingHours& workingHours() const { return m_settings.workingHours(); }
    bool workingHoursEnabled() const { return workingHours().enabled; }
    int workingHoursStart() const { return workingHours().start; }
    int workingHoursEnd() const { return workingHours().end; }
    bool workingHoursWeekdaysOnly() const { return workingHours().weekdaysOnly; }
    QString displayMode() const;
    QString fullscreenBehavior() const;
    bool hapticsEnabled() const { return m_settings.hapticsEnabled(); }
    bool hideFromScreenRecording() const { return m_settings.hideFromScreenRecording(); }
    QVariant toggleHotKeyVariant() const;
    QVariant hideHotKeyVariant() const;
    QVariant quickAddHotKeyVariant() const;
    bool hasCompletedOnboarding() const { return m_settings.hasCompletedOnboarding(); }
    bool soundsEnabled() const { return m_settings.soundsEnabled(); }
    int attentionReminderMinutes() const { return m_settings.attentionReminderMinutes(); }

    // Texts that name no case are ignored.
    void setExpandTrigger(const QString& value);
    void setHoverDelayMilliseconds(int value);
    void setPeekEnabled(bool value);
    void setWorkingHours(const WorkingHours& value);
    void setWorkingHoursEnabled(bool value);
    void setWorkingHoursStart(int value);
    void setWorkingHoursEnd(int value);
    void setWorkingHoursWeekdaysOnly(bool value);
    void setDisplayMode(const QString& value);
    void setFullscreenBehavior(const QString& value);
    void setHapticsEnabled(bool value);
    void setHideFromScreenRecording(bool value);
    void setToggleHotKey(const std::optional<KeyCombo>& value);
    void setHideHotKey(const std::optional<KeyCombo>& value);
    void setQuickAddHotKey(const std::optional<KeyCombo>& value);
    // A map {keyCode, carbonModifiers}; null or anything else clears the shortcut.
    void setToggleHotKeyVariant(const QVariant& value);
    void setHideHotKeyVariant(const QVariant& value);
    void setQuickAddHotKeyVariant(const QVariant& value);
    void setHasCompletedOnboarding(bool value);
    void setSoundsEnabled(bool value);
    void setAttentionReminderMinutes(int value);

signals:
    void expandTriggerChanged();
    void hoverDelayMillisecondsChanged();
    void peekEnabledChanged();
    void workingHoursChanged();
    void displayModeChanged();
    void fullscreenBehaviorChanged();
    void hapticsEnabledChanged();
    void hideFromScreenRecordingChanged();
    void toggleHotKeyChanged();
    void hideHotKeyChanged();
    void quickAddHotKeyChanged();
    void hasCompletedOnboardingChanged();
    void soundsEnabledChanged();
    void attentionReminderMinutesChanged();
    // Any of the four values the notch behaviour is derived from changed.
    void notchBehaviorChanged();

private:
    AppSettings m_settings;
};

}  // namespace nimbril
