#pragma once

#include <functional>

#include "app/settings/panes/about_pane_presenter.h"
#include "app/settings/panes/command_line_pane_presenter.h"
#include "app/settings/panes/feedback_pane_presenter.h"
#include "app/settings/support/agent_directories.h"

namespace nimbril {

class AgentExtensionPlacement;
class Clock;

// What the Agents, Command Line, Feedback and About panes reach: the agents' directories, the
// clock their health lines read, the Command Line pane's roads, the uninstall steps, the road to
// web pages and the feedback form's diagnostics and sender.
// The run's; a window only borrows them.
struct PaneServices {
    AgentDirectory& agents;
    AgentQuestionDirectory& questions;
    // Where a connected agent's extension goes.
    AgentExtensionPlacement& agentPlacement;
    const Clock& clock;
    // Made for each window, so the endpoint file is read when the pane appears.
    std::function<CommandLinePanePresenter::Services()> commandLine;
    std::function<AboutPanePresenter::Services()> about;
    // Opens a web address in the person's browser.
    std::function<void(const std::string&)> openLink = [](const std::string&) {};
    // Made for each window; none leaves the Feedback pane out.
    std::function<FeedbackPanePresenter::Services()> feedback;
};

}  // namespace nimbril
