#include "app/settings/qt/general_pane_object.h"

#include "app/settings/panes/general_pane_logic.h"
#include "app/system/launch_at_login.h"

namespace nimbril {

using namespace GeneralPaneLogic;

GeneralPaneObject::GeneralPaneObject(LaunchAtLogin* launchAtLogin, std::function<void()> playPreview, QObject* parent)
    : QObject(parent), m_launchAtLogin(launchAtLogin), m_playPreview(std::move(playPreview)) {
    if (m_launchAtLogin) m_launchAtLogin->onChange = [this] { emit loginChanged(); };
}

GeneralPaneObject::~GeneralPaneObject() {
    if (m_launchAtLogin) m_launchAtLogin->onChange = [] {};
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
    if (m_playPreview) m_playPreview();
}

void GeneralPaneObject::setLaunchAtLogin(bool on) {
    if (m_launchAtLogin) m_launchAtLogin->setEnabled(on);
    // A refused change (under a profile) still puts the toggle back where the status is.
    emit loginChanged();
}

static LoginRow currentRow(const LaunchAtLogin* launchAtLogin) {
    return launchAtLogin ? loginRow(launchAtLogin->status()) : LoginRow{};
}

bool GeneralPaneObject::loginOn() const { return currentRow(m_launchAtLogin).on; }

QString GeneralPaneObject::loginTone() const {
    switch (currentRow(m_launchAtLogin).tone) {
        case LoginRow::Tone::warning:
            return "warning";
        case LoginRow::Tone::error:
            return "error";
        case LoginRow::Tone::none:
            break;
    }
    return "none";
}

QString GeneralPaneObject::loginNote() const { return QString::fromStdString(currentRow(m_launchAtLogin).note); }

}  // namespace nimbril
