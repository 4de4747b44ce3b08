#include "app/tools/calls/prompter.h"

#include <cmath>

namespace nimbril {

void Prompter::setShowing(bool showing) {
    if (m_isShowing == showing) return;
    m_isShowing = showing;
    changed();
}

void Prompter::setRollingSince(std::optional<double> since) {
    if (m_rollingSince == since) return;
    m_rollingSince = since;
    changed();
}

void Prompter::setRolled(double rolled) {
    if (m_rolled == rolled) return;
    m_rolled = rolled;
    changed();
}

void Prompter::begin() {
    setRolled(0);
    setShowing(true);
    setRollingSince(m_clock.now());
}

void Prompter::showPaused(double offset) {
    setShowing(true);
    setRollingSince(std::nullopt);
    setRolled(offset);
}

double Prompter::offset(double at, double rate) const {
    if (!m_rollingSince) return m_rolled;
    const double elapsed = at - *m_rollingSince;
    // NaN fails the comparison and counts as 0 with the negatives.
    const double counted = elapsed > 0 ? elapsed : 0;
    return m_rolled + counted * rate;
}

void Prompter::pause(double rate) {
    if (!m_rollingSince) return;
    setRolled(offset(m_clock.now(), rate));
    setRollingSince(std::nullopt);
}

void Prompter::resume() {
    if (!m_rollingSince) setRollingSince(m_clock.now());
}

void Prompter::respeed(double fromRate) {
    if (!m_rollingSince) return;
    const double now = m_clock.now();
    setRolled(offset(now, fromRate));
    setRollingSince(now);
}

void Prompter::restart() {
    setRolled(0);
    if (m_rollingSince) setRollingSince(m_clock.now());
}

void Prompter::edit() {
    setShowing(false);
    setRollingSince(std::nullopt);
}

}  // namespace nimbril
