#include "app/settings/qt/about_pane_object.h"

#include "app/shell/nimbril_links.h"

namespace nimbril {
namespace {

QString text(const std::optional<std::string>& value) { return value ? QString::fromStdString(*value) : QString(); }

}  // namespace

AboutPaneObject::AboutPaneObject(AboutPanePresenter::Services services,
                                 std::function<void(const std::string&)> openLink, QObject* parent)
    : QObject(parent),
      m_presenter(std::make_unique<AboutPanePresenter>(std::move(services))),
      m_openLink(std::move(openLink)) {
    m_presenter->onChanged = [this] { emit changed(); };
}

AboutPaneObject::~AboutPaneObject() = default;

void AboutPaneObject::release() {
    m_presenter.reset();
    m_openLink = nullptr;
}

QString AboutPaneObject::versionLine() const {
    return m_presenter ? QString::fromStdString(m_presenter->versionLine()) : QString();
}

bool AboutPaneObject::hasUpdates() const { return m_presenter && m_presenter->updates().has_value(); }

bool AboutPaneObject::canCheckForUpdates() const { return hasUpdates() && m_presenter->updates()->canCheck; }

bool AboutPaneObject::checksAutomatically() const {
    return hasUpdates() && m_presenter->updates()->checksAutomatically;
}

QString AboutPaneObject::website() const { return text(NimbrilLinks::website()); }

QString AboutPaneObject::docs() const { return text(NimbrilLinks::docs()); }

QString AboutPaneObject::discord() const { return text(NimbrilLinks::discord()); }

bool AboutPaneObject::offersFeedback() const { return m_presenter && m_presenter->offersFeedback(); }

bool AboutPaneObject::confirming() const { return m_presenter && m_presenter->confirmingUninstall(); }

QString AboutPaneObject::uninstallMessage() const {
    return m_presenter && m_presenter->confirmingUninstall() ? QString::fromStdString(m_presenter->uninstallMessage())
                                                             : QString();
}

bool AboutPaneObject::failed() const { return m_presenter && !m_presenter->failures().empty(); }

QString AboutPaneObject::failuresMessage() const {
    return failed() ? QString::fromStdString(m_presenter->failuresMessage()) : QString();
}

void AboutPaneObject::openLink(const QString& url) {
    if (m_openLink && !url.isEmpty()) m_openLink(url.toStdString());
}

void AboutPaneObject::sendFeedback() {
    if (m_presenter) m_presenter->sendFeedback();
}

void AboutPaneObject::askToUninstall() {
    if (m_presenter) m_presenter->askToUninstall();
}

void AboutPaneObject::cancelUninstall() {
    if (m_presenter) m_presenter->cancelUninstall();
}

void AboutPaneObject::confirmUninstall() {
    if (m_presenter) m_presenter->confirmUninstall();
}

void AboutPaneObject::dismissFailures() {
    if (m_presenter) m_presenter->dismissFailures();
}

}  // namespace nimbril
