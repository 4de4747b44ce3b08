#include "app/settings/qt/command_line_pane_object.h"

#include "app/settings/qt/badge_tone_qml.h"

namespace nimbril {
namespace {

QString text(const std::string& value) { return QString::fromStdString(value); }

static_assert(int(VeskCommandRow::Tone::secondary) == BadgeToneQml::Secondary &&
              int(VeskCommandRow::Tone::green) == BadgeToneQml::Green &&
              int(VeskCommandRow::Tone::orange) == BadgeToneQml::Orange);

}  // namespace

CommandLinePaneObject::CommandLinePaneObject(CommandLinePanePresenter::Services services,
                                             std::function<void(const std::string&)> openLink, QObject* parent)
    : QObject(parent),
      m_presenter(std::make_unique<CommandLinePanePresenter>(std::move(services))),
      m_openLink(std::move(openLink)) {
    m_presenter->onChanged = [this] { emit changed(); };
}

CommandLinePaneObject::~CommandLinePaneObject() = default;

void CommandLinePaneObject::release() {
    m_presenter.reset();
    m_openLink = nullptr;
}

QString CommandLinePaneObject::endpoint() const {
    return m_presenter && m_presenter->isServing() ? text(m_presenter->endpointURL()) : QString();
}

bool CommandLinePaneObject::canSend() const { return m_presenter && m_presenter->canSend(); }

QString CommandLinePaneObject::payloadFormatLink() const {
    return m_presenter ? text(m_presenter->payloadFormatLink().value_or("")) : QString();
}

void CommandLinePaneObject::openLink(const QString& url) {
    if (m_openLink && !url.isEmpty()) m_openLink(url.toStdString());
}

bool CommandLinePaneObject::waiting() const { return m_presenter && m_presenter->isWaiting(); }

QString CommandLinePaneObject::serverProblem() const {
    return m_presenter ? text(m_presenter->serverProblem().value_or("")) : QString();
}

QString CommandLinePaneObject::example() const { return m_presenter ? text(m_presenter->curlExample()) : QString(); }

QString CommandLinePaneObject::maskedExample() const {
    return m_presenter ? text(m_presenter->maskedCurlExample()) : QString();
}

CommandLinePaneObject::SendState CommandLinePaneObject::sendState() const {
    return m_presenter ? SendState(m_presenter->sendState()) : Idle;
}

QString CommandLinePaneObject::sendMessage() const {
    return m_presenter ? text(m_presenter->sendMessage()) : QString();
}

QVariantMap CommandLinePaneObject::copied() const {
    if (!m_presenter) return {};
    return {{"endpoint", m_presenter->copied("endpoint")}, {"example", m_presenter->copied("example")}};
}

bool CommandLinePaneObject::hasCommand() const { return m_presenter && m_presenter->command() != nullptr; }

QVariantMap CommandLinePaneObject::command() const {
    VeskCommandDirectory* directory = m_presenter ? m_presenter->command() : nullptr;
    if (!directory) return {};
    const VeskCommandRow row =
        VeskCommandRow::of(directory->status(), directory->link(), directory->linkFolderOnSearchPath());
    return {{"badge", text(row.badge)},
            {"tone", int(row.tone)},
            {"detail", text(row.detail)},
            {"button", text(buttonLabel(row.action))},
            {"destructive", row.action == VeskCommandRow::Action::remove},
            {"working", m_presenter->isWorking()},
            {"error", text(m_presenter->commandError().value_or(""))}};
}

void CommandLinePaneObject::appeared() {
    if (m_presenter) m_presenter->appeared();
}

void CommandLinePaneObject::sendTestVesk() {
    if (m_presenter) m_presenter->sendTestVesk();
}

void CommandLinePaneObject::copy(const QString& slot, const QString& value) {
    if (m_presenter) m_presenter->copy(slot.toStdString(), value.toStdString());
}

void CommandLinePaneObject::runCommandAction() {
    VeskCommandDirectory* directory = m_presenter ? m_presenter->command() : nullptr;
    if (!directory) return;
    switch (VeskCommandRow::of(directory->status(), directory->link(), directory->linkFolderOnSearchPath()).action) {
        case VeskCommandRow::Action::add:
            m_presenter->addToPath();
            break;
        case VeskCommandRow::Action::remove:
            m_presenter->removeFromPath();
            break;
        case VeskCommandRow::Action::copyPath:
            m_presenter->copyFullPath();
            break;
        case VeskCommandRow::Action::none:
            break;
    }
}

}  // namespace nimbril
