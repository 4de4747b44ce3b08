#include "app/tools/calls/teleprompter_surface_model.h"

namespace nimbril {

TeleprompterSurfaceModel::TeleprompterSurfaceModel(Prompter& prompter, const Clock& clock, std::string script,
                                                   Speed speed, Size size, Hooks hooks)
    : m_prompter(prompter),
      m_clock(clock),
      m_script(std::move(script)),
      m_speed(speed),
      m_size(size),
      m_hooks(std::move(hooks)) {}

// A surface that goes without being told it disappeared still pauses and lets the notch go.
TeleprompterSurfaceModel::~TeleprompterSurfaceModel() {
    if (m_holding) disappear();
}

void TeleprompterSurfaceModel::hold(bool value) {
    if (m_holding == value) return;
    m_holding = value;
    if (m_hooks.holdOpen) m_hooks.holdOpen(value);
}

void TeleprompterSurfaceModel::appear() { hold(true); }

void TeleprompterSurfaceModel::disappear() {
    if (m_prompter.isRolling()) m_prompter.pause(rate());
    hold(false);
}

void TeleprompterSurfaceModel::setScriptHeight(double height) { m_scriptHeight = height; }

double TeleprompterSurfaceModel::frame(double at) {
    const double offset = m_prompter.offset(at, rate());
    const bool finished = isFinished(offset, m_scriptHeight);
    const bool turned = m_wasFinished.has_value() && !*m_wasFinished && finished;
    m_wasFinished = finished;
    if (turned && m_prompter.isRolling()) {
        m_prompter.pause(rate());
        return m_prompter.offset(at, rate());
    }
    return offset;
}

void TeleprompterSurfaceModel::togglePlay() {
    if (m_prompter.isRolling())
        m_prompter.pause(rate());
    else
        m_prompter.resume();
}

void TeleprompterSurfaceModel::editScript() { m_prompter.edit(); }

void TeleprompterSurfaceModel::fromTheTop() { m_prompter.restart(); }

void TeleprompterSurfaceModel::chooseSpeed(std::string_view raw) {
    const auto chosen = TeleprompterTool::speedNamed(raw);
    if (!chosen) return;
    const double before = rate();
    if (m_hooks.setSpeed) m_hooks.setSpeed(*chosen);
    m_speed = *chosen;
    m_prompter.respeed(before);
}

void TeleprompterSurfaceModel::chooseSize(std::string_view raw) {
    const auto chosen = TeleprompterTool::sizeNamed(raw);
    if (!chosen) return;
    const double before = rate();
    if (m_hooks.setSize) m_hooks.setSize(*chosen);
    m_size = *chosen;
    m_prompter.respeed(before);
}

}  // namespace nimbril
