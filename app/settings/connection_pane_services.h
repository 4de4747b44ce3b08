#pragma once

#include <functional>

#include "app/settings/panes/command_line_pane_presenter.h"
#include "app/settings/support/agent_directories.h"

namespace nimbril {

class Clock;

// What the Agents and Command Line panes reach: the agents' directories, the clock their health
// lines read, and the Command Line pane's roads. The run's; a window only borrows them.
struct ConnectionPaneServices {
    AgentDirectory& agents;
    // None: the Agents pane has no questions section.
    AgentQuestionDirectory* questions = nullptr;
    const Clock& clock;
    // Made for each window, so the endpoint file is read when the pane appears.
    std::function<CommandLinePanePresenter::Services()> commandLine;
};

}  // namespace nimbril
