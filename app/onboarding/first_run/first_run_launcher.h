#pragma once

#include "app/onboarding/first_run/first_run.h"
#include "app/onboarding/first_run/first_run_findings.h"

#include <functional>
#include <memory>

namespace nimbril {

// Starts the one onboarding of a run: looks at this computer (files in the background), then
// makes the model over the application's services and hands it on. A second start while one
// is being made or plays is ignored.
class FirstRunLauncher {
public:
    struct Looking {
        BackgroundWork& work;
        FirstRunPlaces places;
        FirstRunAgents& agents;
        std::function<CalendarAccess()> calendar;
    };

    FirstRunLauncher(Looking looking, std::function<FirstRunServices()> services);

    // Run with the new onboarding, before it is shown.
    std::function<void(FirstRun&)> onStarted;

    // False when it was ignored.
    bool start();
    // The playing onboarding; none before it is made and after it ended.
    FirstRun* current() const { return m_current.get(); }

private:
    Looking m_looking;
    std::function<FirstRunServices()> m_services;
    bool m_starting = false;
    std::unique_ptr<FirstRun> m_current;
    // Ends a look that finishes after the launcher has gone.
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

}  // namespace nimbril
