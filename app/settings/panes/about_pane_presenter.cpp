#include "app/settings/panes/about_pane_presenter.h"

namespace nimbril {

std::string AboutPanePresenter::versionLine() const {
    return "Version " + m_services.version + " (" + m_services.build + ")";
}

void AboutPanePresenter::sendFeedback() {
    if (m_services.feedback) m_services.feedback();
}

void AboutPanePresenter::askToUninstall() {
    m_confirming = true;
    onChanged();
}

std::string AboutPanePresenter::uninstallMessage() const {
    if (m_services.isInstalledCopy())
        return "Nimbril\u2019s hooks come out of Claude Code, Codex and Cursor (yours stay), it stops opening at "
               "login, and the app moves to the Trash. Your layout and settings stay, in case you come back.";
    return "Nimbril\u2019s hooks come out of Claude Code, Codex and Cursor (yours stay) and it stops opening at "
           "login. This copy isn\u2019t one you installed, so it quits rather than going to the Trash.";
}

void AboutPanePresenter::cancelUninstall() {
    m_confirming = false;
    onChanged();
}

void AboutPanePresenter::confirmUninstall() {
    m_confirming = false;
    m_failures = m_services.removeHooks();
    onChanged();
    // Any hook left in place keeps the application, or an agent would keep calling it.
    if (m_failures.empty()) m_services.trashAndQuit();
}

std::string AboutPanePresenter::failuresMessage() const {
    std::string message = "Nimbril stays installed until these are removed, or an agent would keep calling it:";
    for (const std::string& failure : m_failures) message += "\n" + failure;
    return message;
}

void AboutPanePresenter::dismissFailures() {
    m_failures.clear();
    onChanged();
}

}  // namespace nimbril
