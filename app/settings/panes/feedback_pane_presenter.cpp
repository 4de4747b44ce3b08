#include "app/settings/panes/feedback_pane_presenter.h"

#include "app/base/text_trim.h"
#include "app/platform/background_work.h"

namespace nimbril {

FeedbackPanePresenter::FeedbackPanePresenter(Services services) : m_services(std::move(services)) {}

FeedbackPanePresenter::~FeedbackPanePresenter() { *m_alive = false; }

void FeedbackPanePresenter::appeared() {
    const std::uint64_t gathering = ++m_gathering;
    if (m_services.detailsOverride) {
        m_details = m_services.detailsOverride;
        changed();
        return;
    }
    m_details.reset();
    changed();
    // The worker gets copies only: the pane may be gone by the time it finishes.
    auto finish = [this, alive = std::weak_ptr<bool>(m_alive), gathering, inputs = m_services.inputs(),
                   home = m_services.home](SlowDiagnostics slow) {
        const auto living = alive.lock();
        if (!living || !*living || gathering != m_gathering) return;
        m_details = FeedbackDiagnostics::text(inputs, slow.log, slow.crash, home);
        changed();
    };
    m_services.work.run([slow = m_services.slow, finish = std::move(finish)]() -> BackgroundWork::FollowUp {
        return [finish, result = slow()]() mutable { finish(std::move(result)); };
    });
}

void FeedbackPanePresenter::setKind(FeedbackReport::Kind kind) {
    if (kind == m_kind) return;
    m_kind = kind;
    m_includeDetails = kind == FeedbackReport::Kind::bug;
    changed();
}

void FeedbackPanePresenter::setTitle(std::string title) {
    if (title == m_title) return;
    m_title = std::move(title);
    changed();
}

void FeedbackPanePresenter::setText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    changed();
}

void FeedbackPanePresenter::setEmail(std::string email) {
    if (email == m_email) return;
    m_email = std::move(email);
    changed();
}

void FeedbackPanePresenter::setIncludeDetails(bool include) {
    if (include == m_includeDetails) return;
    m_includeDetails = include;
    changed();
}

std::string FeedbackPanePresenter::titlePrompt() const {
    return m_kind == FeedbackReport::Kind::bug ? "Claude Code stopped showing in the notch"
                                               : "Show my next meeting in the left ear";
}

std::string FeedbackPanePresenter::bodyLabel() const {
    return m_kind == FeedbackReport::Kind::bug ? "What happened?" : "What would you like?";
}

std::string FeedbackPanePresenter::bodyPlaceholder() const {
    return m_kind == FeedbackReport::Kind::bug ? "What you were doing, and what went wrong."
                                               : "What it would do for you.";
}

FeedbackReport FeedbackPanePresenter::report() const {
    FeedbackReport report;
    report.kind = m_kind;
    report.title = std::string(trimmedWhiteSpace(m_title));
    report.body = std::string(trimmedWhiteSpace(m_text));
    const std::string_view email = trimmedWhiteSpace(m_email);
    if (!email.empty()) report.email = std::string(email);
    if (m_includeDetails) report.details = m_details;
    report.app = m_services.app;
    return report;
}

bool FeedbackPanePresenter::canSend() const {
    if (m_state == SendState::sending) return false;
    if (m_includeDetails && !m_details) return false;
    return report().isComplete();
}

void FeedbackPanePresenter::submit() {
    if (!canSend()) return;
    const FeedbackReport sending = report();
    m_state = SendState::sending;
    m_failure.clear();
    changed();
    // The send goes on when the pane goes away; only its outcome is dropped then.
    m_services.send(sending, [this, alive = std::weak_ptr<bool>(m_alive)](Result<std::string, FeedbackFailure> sent) {
        const auto living = alive.lock();
        if (!living || !*living) return;
        if (sent.ok()) {
            m_state = SendState::sent;
            m_title.clear();
            m_text.clear();
        } else {
            m_state = SendState::failed;
            m_failure = sent.error().description();
        }
        changed();
    });
}

std::optional<FeedbackPanePresenter::Status> FeedbackPanePresenter::status() const {
    switch (m_state) {
        case SendState::idle:
        case SendState::sending:
            return std::nullopt;
        case SendState::sent:
            return Status{"Sent. Thank you. To add more or follow along, there\u2019s the ", "."};
        case SendState::failed:
            return Status{m_failure + " Your report is still here, or you can post it in the ", "."};
    }
    return std::nullopt;
}

}  // namespace nimbril
