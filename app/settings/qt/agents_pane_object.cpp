#include "app/settings/qt/agents_pane_object.h"

#include "app/platform/clock.h"
#include "app/settings/panes/agents_pane_presenter.h"
#include "app/settings/qt/badge_tone_qml.h"
#include "app/settings/support/agent_row_text.h"

namespace nimbril {
namespace {

using Purpose = AgentConnectReview::Purpose;

QString text(std::string_view value) { return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())); }

static_assert(int(AgentRowText::Tone::secondary) == BadgeToneQml::Secondary &&
              int(AgentRowText::Tone::green) == BadgeToneQml::Green &&
              int(AgentRowText::Tone::orange) == BadgeToneQml::Orange &&
              int(AgentRowText::Tone::red) == BadgeToneQml::Red);

Purpose purposeNamed(const QString& name) { return name == "questions" ? Purpose::questions : Purpose::sessions; }

QVariantMap lineMap(const LineDiff::Line& line) {
    const char* kind = line.kind == LineDiff::Kind::added     ? "added"
                       : line.kind == LineDiff::Kind::removed ? "removed"
                                                              : "context";
    return {{"id", text(line.id)}, {"kind", kind}, {"text", text(line.text)}};
}

QVariantList diffItems(const std::vector<LineDiff::RenderItem>& items) {
    QVariantList list;
    for (const auto& item : items) {
        if (const auto* line = std::get_if<LineDiff::Line>(&item)) {
            QVariantMap map = lineMap(*line);
            map["folded"] = false;
            list.append(map);
            continue;
        }
        const auto& fold = std::get<LineDiff::Collapsed>(item);
        QVariantList lines;
        for (const auto& line : fold.lines) lines.append(lineMap(line));
        const auto count = fold.lines.size();
        list.append(
            QVariantMap{{"id", text(fold.id)},
                        {"folded", true},
                        {"label", QString::number(count) + (count == 1 ? " unchanged line" : " unchanged lines")},
                        {"lines", lines}});
    }
    return list;
}

}  // namespace

AgentsPaneObject::AgentsPaneObject(AgentDirectory& integrations, AgentQuestionDirectory& questions, const Clock& clock,
                                   AgentExtensionPlacement& placement, QObject* parent)
    : QObject(parent),
      m_presenter(std::make_unique<AgentsPanePresenter>(integrations, questions, placement)),
      m_clock(clock) {
    m_presenter->onChanged = [this] { emit changed(); };
}

AgentsPaneObject::~AgentsPaneObject() = default;

void AgentsPaneObject::release() { m_presenter.reset(); }

QVariantList AgentsPaneObject::rows(bool questions) const {
    QVariantList list;
    if (!m_presenter) return list;
    for (const Agent agent : kAllAgents) {
        const Purpose purpose = questions ? Purpose::questions : Purpose::sessions;
        const IntegrationStatus status =
            questions ? m_presenter->questions().status(agent) : m_presenter->integrations().status(agent);
        const AgentRowText row = AgentRowText::of(agent, purpose, status);
        QString caption = text(row.captionText);
        const bool health = row.caption == AgentRowText::Caption::healthLine;
        const std::optional<double> lastEvent = health ? m_presenter->integrations().lastEventAt(agent) : std::nullopt;
        if (health) caption = text(agentHealthLine(agent, lastEvent, m_clock.now()));
        list.append(QVariantMap{{"agent", text(agentInfo(agent).rawValue)},
                                {"purpose", text(rawValue(purpose))},
                                {"name", text(agentInfo(agent).displayName)},
                                {"symbol", text(agentSymbol(agent))},
                                {"badge", text(row.badge)},
                                {"tone", int(row.tone)},
                                {"caption", caption},
                                {"captionLines", row.captionLines},
                                {"selectable", status.kind == IntegrationStatus::Kind::error},
                                {"waiting", health && !lastEvent},
                                {"button", text(buttonLabel(row.action))},
                                {"destructive", row.action == AgentRowText::Action::disconnect},
                                {"footer", text(connectionExplanation(purpose, agent))}});
    }
    return list;
}

QVariantList AgentsPaneObject::hookRows() const { return rows(false); }

QVariantList AgentsPaneObject::questionRows() const { return rows(true); }

QVariantMap AgentsPaneObject::review() const {
    if (!m_presenter || !m_presenter->reviewing()) return {};
    const auto& review = m_presenter->reviewing();
    QVariantMap map{{"id", text(review->id())},
                    {"title", text(review->title())},
                    {"symbol", text(agentSymbol(review->agent))},
                    {"confirm", text(review->confirmLabel())},
                    {"planned", review->result.ok()},
                    {"items", diffItems(review->diffItems)}};
    if (review->result.ok()) {
        const PlannedChange& change = review->result.value();
        map["file"] = text(change.configPath);
        map["backup"] = change.backupPath ? text(*change.backupPath) : QString();
        map["runs"] = change.runs ? text(*change.runs) : QString();
        QVariantList files;
        for (const AgentConnectReview::File& file : review->files)
            files.append(QVariantMap{{"file", text(file.path)},
                                     {"backup", file.backup ? text(*file.backup) : QString()},
                                     {"runs", file.runs ? text(*file.runs) : QString()},
                                     {"compared", file.comparedByLine},
                                     {"items", diffItems(file.items)}});
        map["files"] = files;
    } else {
        map["explanation"] = text(connectionExplanation(review->purpose, review->agent));
        map["error"] = text(review->unexpectedErrorMessage().value_or(""));
    }
    return map;
}

bool AgentsPaneObject::reviewing() const { return m_presenter && m_presenter->reviewing().has_value(); }

bool AgentsPaneObject::disconnecting() const { return m_presenter && m_presenter->disconnecting().has_value(); }

QString AgentsPaneObject::disconnectTitle() const {
    if (!m_presenter) return {};
    return text(m_presenter->disconnectTitle());
}

QString AgentsPaneObject::disconnectMessage() const {
    if (!m_presenter) return {};
    return text(m_presenter->disconnectMessage());
}

QString AgentsPaneObject::errorMessage() const {
    if (!m_presenter) return {};
    return text(m_presenter->errorMessage().value_or(""));
}

bool AgentsPaneObject::failed() const { return m_presenter && m_presenter->errorMessage().has_value(); }

void AgentsPaneObject::appeared(bool windowActive) {
    if (!m_presenter) return;
    if (windowActive)
        m_presenter->appeared();
    else
        m_presenter->appearedBehind();
}

void AgentsPaneObject::windowActiveChanged(bool active) {
    if (!m_presenter) return;
    if (active)
        m_presenter->cameForward();
    else
        m_presenter->wentBehind();
}

void AgentsPaneObject::connectAgent(const QString& agent, const QString& purpose) {
    if (!m_presenter) return;
    if (const auto named = agentFromRawValue(agent.toStdString())) m_presenter->review(*named, purposeNamed(purpose));
}

void AgentsPaneObject::disconnectAgent(const QString& agent, const QString& purpose) {
    if (!m_presenter) return;
    if (const auto named = agentFromRawValue(agent.toStdString()))
        m_presenter->askToDisconnect(*named, purposeNamed(purpose));
}

void AgentsPaneObject::confirmReview() {
    if (m_presenter) m_presenter->confirmReview();
}

void AgentsPaneObject::cancelReview() {
    if (m_presenter) m_presenter->cancelReview();
}

void AgentsPaneObject::confirmDisconnect() {
    if (m_presenter) m_presenter->confirmDisconnect();
}

void AgentsPaneObject::cancelDisconnect() {
    if (m_presenter) m_presenter->cancelDisconnect();
}

void AgentsPaneObject::dismissError() {
    if (m_presenter) m_presenter->dismissError();
}

}  // namespace nimbril
