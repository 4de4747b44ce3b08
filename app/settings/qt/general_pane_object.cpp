#include "app/settings/qt/general_pane_object.h"

#include "app/settings/components/shortcut_recording.h"
#include "app/settings/panes/general_pane_logic.h"
#include "app/settings/qt/qt_shortcut_keys.h"
#include "app/settings/support/sound_previewing.h"
#include "app/system/launch_at_login.h"

namespace nimbril {

using namespace GeneralPaneLogic;

GeneralPaneObject::GeneralPaneObject(LaunchAtLogin* launchAtLogin, SoundPreviewing* soundPreview, QObject* parent)
    : QObject(parent), m_launchAtLogin(launchAtLogin), m_soundPreview(soundPreview) {
    if (m_launchAtLogin) m_launchAtLogin->onChange = [this] { emit loginChanged(); };
}

GeneralPaneObject::~GeneralPaneObject() { release(); }

void GeneralPaneObject::release() {
    if (m_launchAtLogin) m_launchAtLogin->onChange = [] {};
    m_launchAtLogin = nullptr;
    m_soundPreview = nullptr;
}

int GeneralPaneObject::hoverDelayFromSlider(double position) const {
    return GeneralPaneLogic::hoverDelayFromSlider(position);
}

QString GeneralPaneObject::hoverDelayText(int milliseconds) const {
    return QString::fromStdString(GeneralPaneLogic::hoverDelayText(milliseconds));
}

QString GeneralPaneObject::reminderLabel(int minutes) const {
    return QString::fromStdString(GeneralPaneLogic::reminderLabel(minutes));
}

QList<int> GeneralPaneObject::reminderChoices() const { return {kReminderChoices.begin(), kReminderChoices.end()}; }

void GeneralPaneObject::playPreview() {
    if (m_soundPreview) m_soundPreview->playPreview();
}

void GeneralPaneObject::setLaunchAtLogin(bool on) {
    if (m_launchAtLogin) m_launchAtLogin->setEnabled(on);
    // A refused change (under a profile) still puts the toggle back where the status is.
    emit loginChanged();
}

static std::optional<KeyCombo> comboOf(const QVariant& value) {
    const QVariantMap map = value.toMap();
    bool keyOk = false;
    bool modifiersOk = false;
    const uint keyCode = map.value("keyCode").toUInt(&keyOk);
    const uint modifiers = map.value("carbonModifiers").toUInt(&modifiersOk);
    if (!keyOk || !modifiersOk) return std::nullopt;
    return KeyCombo{keyCode, modifiers};
}

QString GeneralPaneObject::recorderLabel(bool recording, const QVariant& combo) const {
    return QString::fromStdString(ShortcutRecording::buttonLabel(recording, comboOf(combo)));
}

QString GeneralPaneObject::recorderAccessibleLabel(const QString& name, bool recording, const QVariant& combo) const {
    return QString::fromStdString(ShortcutRecording::accessibleLabel(name.toStdString(), recording, comboOf(combo)));
}

ShortcutStepValue GeneralPaneObject::recordKey(int key, int modifiers) const {
    using Kind = ShortcutRecording::Step::Kind;
    const ShortcutRecording::Step step =
        ShortcutRecording::press(keyCodeOfQtKey(key), modifiersOfQt(Qt::KeyboardModifiers::fromInt(modifiers)));
    ShortcutStepValue shown;
    switch (step.kind) {
        case Kind::cancel:
            shown.cancels = true;
            break;
        case Kind::ignore:
            break;
        case Kind::record:
            shown.records = true;
            shown.combo = {{"keyCode", step.combo.keyCode}, {"carbonModifiers", step.combo.carbonModifiers}};
            break;
    }
    return shown;
}

static LoginRow currentRow(const LaunchAtLogin* launchAtLogin) {
    return launchAtLogin ? loginRow(launchAtLogin->status()) : LoginRow{};
}

bool GeneralPaneObject::loginOn() const { return currentRow(m_launchAtLogin).on; }

static_assert(int(LoginRow::Tone::none) == GeneralPaneObject::NoLoginNote &&
              int(LoginRow::Tone::warning) == GeneralPaneObject::LoginWarning &&
              int(LoginRow::Tone::error) == GeneralPaneObject::LoginError);

GeneralPaneObject::LoginTone GeneralPaneObject::loginTone() const {
    return LoginTone(currentRow(m_launchAtLogin).tone);
}

QString GeneralPaneObject::loginNote() const { return QString::fromStdString(currentRow(m_launchAtLogin).note); }

}  // namespace nimbril
