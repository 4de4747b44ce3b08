#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/base/result.h"
#include "app/shell/feedback_diagnostics.h"
#include "app/shell/feedback_report.h"

namespace nimbril {

class BackgroundWork;

// The Feedback pane's form and its one send: the kind, title, body and address the person
// writes, the diagnostics gathered each time the pane appears (the slow part on a worker), and
// what the last send came to. Main thread only.
class FeedbackPanePresenter {
public:
    // What is read away from the main thread: the recent log lines and the latest crash.
    struct SlowDiagnostics {
        std::vector<std::string> log;
        std::optional<std::string> crash;
    };
    using SendDone = std::function<void(Result<std::string, FeedbackFailure>)>;

    struct Services {
        // Shown and sent instead of gathering anything (the gallery's fixed text).
        std::optional<std::string> detailsOverride;
        // Main thread: the versions, the system, what is placed and the extensions.
        std::function<FeedbackDiagnostics::Inputs()> inputs = [] { return FeedbackDiagnostics::Inputs{}; };
        // A worker thread: must reach nothing that belongs to the main thread.
        std::function<SlowDiagnostics()> slow = [] { return SlowDiagnostics{}; };
        // The home folder the text writes as "~".
        std::string home;
        BackgroundWork& work;
        // Delivers one report; `done` runs once, on the main thread, with the service's id.
        std::function<void(const FeedbackReport&, SendDone)> send;
        // The version the report carries, "0.1.0 (1)".
        std::string app;
        // The makers' community chat, which the status line links; none leaves it a plain word.
        std::optional<std::string> discord;
    };
    enum class SendState { idle, sending, sent, failed };
    // The status beside Send: `lead`, the word "Discord" (a link when there is one), `tail`.
    struct Status {
        std::string lead;
        std::string tail;
        friend bool operator==(const Status&, const Status&) = default;
    };

    explicit FeedbackPanePresenter(Services services);
    ~FeedbackPanePresenter();
    FeedbackPanePresenter(const FeedbackPanePresenter&) = delete;
    FeedbackPanePresenter& operator=(const FeedbackPanePresenter&) = delete;

    // Gathers the diagnostics again; until they arrive there are none.
    void appeared();

    FeedbackReport::Kind kind() const { return m_kind; }
    // A change of kind turns the details on for a bug and off for an idea.
    void setKind(FeedbackReport::Kind kind);
    const std::string& title() const { return m_title; }
    void setTitle(std::string title);
    const std::string& text() const { return m_text; }
    void setText(std::string text);
    const std::string& email() const { return m_email; }
    void setEmail(std::string email);
    bool includeDetails() const { return m_includeDetails; }
    void setIncludeDetails(bool include);
    const std::optional<std::string>& details() const { return m_details; }

    // The kind's own words for the title's prompt, the body's label and its placeholder.
    std::string titlePrompt() const;
    std::string bodyLabel() const;
    std::string bodyPlaceholder() const;

    // The report as the form stands: texts trimmed, an empty address left out, the details only
    // when they go along.
    FeedbackReport report() const;
    // A complete report, no send running, and the details gathered when they go along.
    bool canSend() const;
    // Sends the report; does nothing while `canSend()` is false.
    void submit();
    SendState state() const { return m_state; }
    std::optional<Status> status() const;
    const std::optional<std::string>& discord() const { return m_services.discord; }

    std::function<void()> onChanged = [] {};

private:
    void changed() { onChanged(); }

    Services m_services;
    FeedbackReport::Kind m_kind = FeedbackReport::Kind::bug;
    std::string m_title;
    std::string m_text;
    std::string m_email;
    bool m_includeDetails = true;
    std::optional<std::string> m_details;
    SendState m_state = SendState::idle;
    std::string m_failure;
    // Only the latest gathering's text is kept.
    std::uint64_t m_gathering = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace nimbril
