#include "app/system/app_settings_object.h"

#include <QVariantMap>

namespace nimbril {
namespace {

QString text(std::string_view value) { return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())); }

QVariant comboVariant(const std::optional<KeyCombo>& combo) {
    if (!combo) return {};
    return QVariantMap{{"keyCode", combo->keyCode}, {"carbonModifiers", combo->carbonModifiers}};
}

std::optional<KeyCombo> comboFromVariant(const QVariant& value) {
    const QVariantMap map = value.toMap();
    bool keyOk = false;
    bool modifiersOk = false;
    const uint keyCode = map.value("keyCode").toUInt(&keyOk);
    const uint modifiers = map.value("carbonModifiers").toUInt(&modifiersOk);
    if (!keyOk || !modifiersOk) return std::nullopt;
    return KeyCombo{keyCode, modifiers};
}

}  // namespace

AppSettingsObject::AppSettingsObject(DefaultsStore& defaults, QObject* parent)
    : QObject(parent), m_settings(defaults) {}

QString AppSettingsObject::expandTrigger() const { return text(name(m_settings.expandTrigger())); }
QString AppSettingsObject::displayMode() const { return text(name(m_settings.displayMode())); }
QString AppSettingsObject::fullscreenBehavior() const { return text(name(m_settings.fullscreenBehavior())); }
QVariant AppSettingsObject::toggleHotKeyVariant() const { return comboVariant(m_settings.toggleHotKey()); }
QVariant AppSettingsObject::hideHotKeyVariant() const { return comboVariant(m_settings.hideHotKey()); }
QVariant AppSettingsObject::quickAddHotKeyVariant() const { return comboVariant(m_settings.quickAddHotKey()); }

void AppSettingsObject::setExpandTrigger(const QString& value) {
    using Trigger = AppSettings::ExpandTrigger;
    if (value != "hover" && value != "click") return;
    if (m_settings.setExpandTrigger(value == "click" ? Trigger::click : Trigger::hover)) {
        emit expandTriggerChanged();
        emit notchBehaviorChanged();
    }
}

void AppSettingsObject::setHoverDelayMilliseconds(int value) {
    if (m_settings.setHoverDelayMilliseconds(value)) {
        emit hoverDelayMillisecondsChanged();
        emit notchBehaviorChanged();
    }
}

void AppSettingsObject::setPeekEnabled(bool value) {
    if (m_settings.setPeekEnabled(value)) emit peekEnabledChanged();
}

void AppSettingsObject::setWorkingHours(const WorkingHours& value) {
    if (m_settings.setWorkingHours(value)) emit workingHoursChanged();
}

void AppSettingsObject::setWorkingHoursEnabled(bool value) {
    WorkingHours hours = workingHours();
    hours.enabled = value;
    setWorkingHours(hours);
}

void AppSettingsObject::setWorkingHoursStart(int value) {
    WorkingHours hours = workingHours();
    hours.start = value;
    setWorkingHours(hours);
}

void AppSettingsObject::setWorkingHoursEnd(int value) {
    WorkingHours hours = workingHours();
    hours.end = value;
    setWorkingHours(hours);
}

void AppSettingsObject::setWorkingHoursWeekdaysOnly(bool value) {
    WorkingHours hours = workingHours();
    hours.weekdaysOnly = value;
    setWorkingHours(hours);
}

void AppSettingsObject::setDisplayMode(const QString& value) {
    const auto mode = notchDisplayModeNamed(value.toStdString());
    if (mode && m_settings.setDisplayMode(*mode)) emit displayModeChanged();
}

void AppSettingsObject::setFullscreenBehavior(const QString& value) {
    const auto behavior = fullscreenBehaviorNamed(value.toStdString());
    if (behavior && m_settings.setFullscreenBehavior(*behavior)) emit fullscreenBehaviorChanged();
}

void AppSettingsObject::setHapticsEnabled(bool value) {
    if (m_settings.setHapticsEnabled(value)) {
        emit hapticsEnabledChanged();
        emit notchBehaviorChanged();
    }
}

void AppSettingsObject::setHideFromScreenRecording(bool value) {
    if (m_settings.setHideFromScreenRecording(value)) {
        emit hideFromScreenRecordingChanged();
        emit notchBehaviorChanged();
    }
}

void AppSettingsObject::setToggleHotKey(const std::optional<KeyCombo>& value) {
    if (m_settings.setToggleHotKey(value)) emit toggleHotKeyChanged();
}

void AppSettingsObject::setHideHotKey(const std::optional<KeyCombo>& value) {
    if (m_settings.setHideHotKey(value)) emit hideHotKeyChanged();
}

void AppSettingsObject::setQuickAddHotKey(const std::optional<KeyCombo>& value) {
    if (m_settings.setQuickAddHotKey(value)) emit quickAddHotKeyChanged();
}

void AppSettingsObject::setToggleHotKeyVariant(const QVariant& value) { setToggleHotKey(comboFromVariant(value)); }
void AppSettingsObject::setHideHotKeyVariant(const QVariant& value) { setHideHotKey(comboFromVariant(value)); }
void AppSettingsObject::setQuickAddHotKeyVariant(const QVariant& value) { setQuickAddHotKey(comboFromVariant(value)); }

void AppSettingsObject::setHasCompletedOnboarding(bool value) {
    if (m_settings.setHasCompletedOnboarding(value)) emit hasCompletedOnboardingChanged();
}

void AppSettingsObject::setSoundsEnabled(bool value) {
    if (m_settings.setSoundsEnabled(value)) emit soundsEnabledChanged();
}

void AppSettingsObject::setAttentionReminderMinutes(int value) {
    if (m_settings.setAttentionReminderMinutes(value)) emit attentionReminderMinutesChanged();
}

}  // namespace nimbril
