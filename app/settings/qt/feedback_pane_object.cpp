#include "app/settings/qt/feedback_pane_object.h"

namespace nimbril {
namespace {

QString feedbackText(const std::string& value) { return QString::fromStdString(value); }

}  // namespace

FeedbackPaneObject::FeedbackPaneObject(FeedbackPanePresenter::Services services,
                                       std::function<void(const std::string&)> openLink, QObject* parent)
    : QObject(parent),
      m_presenter(std::make_unique<FeedbackPanePresenter>(std::move(services))),
      m_openLink(std::move(openLink)) {
    m_presenter->onChanged = [this] { emit changed(); };
}

FeedbackPaneObject::~FeedbackPaneObject() = default;

void FeedbackPaneObject::release() {
    m_presenter.reset();
    m_openLink = nullptr;
}

FeedbackPaneObject::Kind FeedbackPaneObject::kind() const { return m_presenter ? Kind(m_presenter->kind()) : Bug; }

QString FeedbackPaneObject::title() const { return m_presenter ? feedbackText(m_presenter->title()) : QString(); }

QString FeedbackPaneObject::text() const { return m_presenter ? feedbackText(m_presenter->text()) : QString(); }

QString FeedbackPaneObject::email() const { return m_presenter ? feedbackText(m_presenter->email()) : QString(); }

bool FeedbackPaneObject::includeDetails() const { return m_presenter && m_presenter->includeDetails(); }

QString FeedbackPaneObject::details() const {
    if (!m_presenter || !m_presenter->details()) return QStringLiteral("Collecting\u2026");
    return feedbackText(*m_presenter->details());
}

QString FeedbackPaneObject::titlePrompt() const {
    return m_presenter ? feedbackText(m_presenter->titlePrompt()) : QString();
}

QString FeedbackPaneObject::bodyLabel() const {
    return m_presenter ? feedbackText(m_presenter->bodyLabel()) : QString();
}

QString FeedbackPaneObject::bodyPlaceholder() const {
    return m_presenter ? feedbackText(m_presenter->bodyPlaceholder()) : QString();
}

bool FeedbackPaneObject::canSend() const { return m_presenter && m_presenter->canSend(); }

FeedbackPaneObject::SendState FeedbackPaneObject::state() const {
    return m_presenter ? SendState(m_presenter->state()) : Idle;
}

QString FeedbackPaneObject::status() const {
    if (!m_presenter) return {};
    const auto status = m_presenter->status();
    if (!status) return {};
    const auto& discord = m_presenter->discord();
    const QString link = discord
                             ? QStringLiteral("<a href=\"%1\">Discord</a>").arg(feedbackText(*discord).toHtmlEscaped())
                             : QStringLiteral("Discord");
    return feedbackText(status->lead).toHtmlEscaped() + link + feedbackText(status->tail).toHtmlEscaped();
}

void FeedbackPaneObject::appeared() {
    if (m_presenter) m_presenter->appeared();
}

void FeedbackPaneObject::setKind(int kind) {
    if (!m_presenter || (kind != Bug && kind != Idea)) return;
    m_presenter->setKind(FeedbackReport::Kind(kind));
}

void FeedbackPaneObject::setTitle(const QString& title) {
    if (m_presenter) m_presenter->setTitle(title.toStdString());
}

void FeedbackPaneObject::setText(const QString& text) {
    if (m_presenter) m_presenter->setText(text.toStdString());
}

void FeedbackPaneObject::setEmail(const QString& email) {
    if (m_presenter) m_presenter->setEmail(email.toStdString());
}

void FeedbackPaneObject::setIncludeDetails(bool include) {
    if (m_presenter) m_presenter->setIncludeDetails(include);
}

void FeedbackPaneObject::submit() {
    if (m_presenter) m_presenter->submit();
}

void FeedbackPaneObject::openLink(const QString& url) {
    if (m_openLink && !url.isEmpty()) m_openLink(url.toStdString());
}

}  // namespace nimbril
