#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nimbril {

// The About pane's texts and its uninstall flow: confirm, take the hooks out, and only when none
// failed, trash an installed copy and quit; otherwise list what stayed. Main thread only.
class AboutPanePresenter {
public:
    // The update block's state; only a preview updater has one on this system.
    struct Updates {
        bool canCheck = false;
        bool checksAutomatically = true;
    };
    struct Services {
        std::string version;
        std::string build = "1";
        // One sentence per agent whose hooks could not be removed ("Codex: …").
        std::function<std::vector<std::string>()> removeHooks = [] { return std::vector<std::string>{}; };
        std::function<bool()> isInstalledCopy = [] { return false; };
        std::function<void()> trashAndQuit = [] {};
        std::optional<Updates> updates;
        // Shows the Feedback pane; none hides "Send Feedback…".
        std::function<void()> feedback;
    };

    explicit AboutPanePresenter(Services services) : m_services(std::move(services)) {}

    // "Version 0.1.0 (1)".
    std::string versionLine() const;
    const std::optional<Updates>& updates() const { return m_services.updates; }
    bool offersFeedback() const { return static_cast<bool>(m_services.feedback); }
    void sendFeedback();

    void askToUninstall();
    bool confirmingUninstall() const { return m_confirming; }
    // The confirmation's message, by where this copy lies when it is shown.
    std::string uninstallMessage() const;
    void cancelUninstall();
    void confirmUninstall();

    const std::vector<std::string>& failures() const { return m_failures; }
    // "Nimbril stays installed until these are removed, …" and the failures, one a line.
    std::string failuresMessage() const;
    void dismissFailures();

    std::function<void()> onChanged = [] {};

private:
    Services m_services;
    bool m_confirming = false;
    std::vector<std::string> m_failures;
};

}  // namespace nimbril
