#include "app/onboarding/first_run/first_run_launcher.h"

namespace nimbril {

FirstRunLauncher::FirstRunLauncher(Looking looking, std::function<FirstRunServices()> services)
    : m_looking(std::move(looking)), m_services(std::move(services)) {}

bool FirstRunLauncher::start() {
    if (m_starting || (m_current && !m_current->isOver())) return false;
    m_starting = true;
    gatherFirstRunFindings(
        m_looking.work, m_looking.places, m_looking.agents, m_looking.calendar,
        [this](FirstRunPick::Findings findings) {
            m_starting = false;
            m_current = std::make_unique<FirstRun>(m_services(), std::move(findings), false);
            if (onStarted) onStarted(*m_current);
        },
        m_alive);
    return true;
}

}  // namespace nimbril
