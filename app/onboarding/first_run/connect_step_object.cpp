#include "app/onboarding/first_run/connect_step_object.h"

#include "app/design/icon_tint_colors.h"
#include "app/design/qt_colors.h"
#include "app/layout/starter_setup.h"
#include "app/onboarding/first_run/access_line.h"
#include "app/onboarding/first_run/live_vesks.h"
#include "app/onboarding/first_run/missing_extension.h"

#include <QVariantMap>

namespace nimbril {

namespace {

QString text(const std::string& value) { return QString::fromStdString(value); }

}  // namespace

ConnectStepObject::ConnectStepObject(FirstRun& firstRun, Scheduler& scheduler, QObject* parent)
    : QObject(parent),
      m_firstRun(firstRun),
      m_step(firstRun, scheduler),
      m_entry(std::make_unique<PreferenceEntryObject>(firstRun, scheduler)),
      m_layouts(firstRun.layoutStore()),
      m_layoutObserver(m_layouts.observe([this] { refresh(); })) {
    m_step.onChange = [this] { refresh(); };
    m_runObserver = firstRun.observe([this] { refresh(); });
    refresh();
}

ConnectStepObject::~ConnectStepObject() = default;

void ConnectStepObject::refresh() {
    m_step.update();
    m_card.reset();
    if (auto card = m_step.card()) m_card.emplace(std::move(*card));
    const std::optional<FirstRunPick::ID> head =
        m_card ? std::optional<FirstRunPick::ID>(m_card->pick().id) : std::nullopt;
    // The agents' last failure belongs to one card.
    if (head != m_head || !m_agents) {
        m_head = head;
        m_missingStore.clear();
        m_agents = std::make_unique<AgentsToConnect>(m_firstRun);
    }
    m_entry->follow(m_card ? std::optional<FirstRunPick>(m_card->pick()) : std::nullopt);
    emit changed();
}

QString ConnectStepObject::pickId() const {
    return m_card ? text(std::string(rawValue(m_card->pick().id))) : QString();
}
QString ConnectStepObject::icon() const { return m_card ? text(m_card->pick().icon) : QString(); }
QColor ConnectStepObject::tint() const { return m_card ? toQColor(color(m_card->pick().tint)) : QColor(); }
QString ConnectStepObject::title() const { return m_card ? text(m_card->title()) : QString(); }
QString ConnectStepObject::hint() const { return m_card ? text(m_card->hint()) : QString(); }
QString ConnectStepObject::position() const { return m_card ? text(m_card->position().value_or("")) : QString(); }
QString ConnectStepObject::waiting() const { return m_card ? text(m_card->waiting()) : QString(); }
QString ConnectStepObject::changeTitle() const { return m_card ? text(m_card->changeTitle()) : QString(); }

QVariantList ConnectStepObject::stores() const {
    QVariantList stores;
    for (const auto id : FirstRunPick::salesStores()) {
        const std::string store(id);
        stores << QVariantMap{{QStringLiteral("id"), text(store)},
                              {QStringLiteral("name"), text(m_firstRun.storeTileName(store))},
                              {QStringLiteral("icon"), text(std::string(starterIcon(store)))},
                              {QStringLiteral("installed"), m_firstRun.isStoreInstalled(store)}};
    }
    return stores;
}

QString ConnectStepObject::missingStoreNote() const {
    return m_missingStore.empty() ? QString() : text(m_firstRun.missingStoreNote(m_missingStore));
}

void ConnectStepObject::chooseStore(const QString& id) {
    const std::string store = id.toStdString();
    m_missingStore = m_firstRun.isStoreInstalled(store) ? std::string() : store;
    if (m_missingStore.empty())
        m_firstRun.choose(store);
    else
        emit changed();
}

QVariantMap ConnectStepObject::access() const {
    if (!m_card) return {};
    const auto way = m_firstRun.access(m_card->pick());
    if (!way) return {};
    return {{QStringLiteral("owner"), text(AccessLine::ownerPhrase(*way))},
            {QStringLiteral("line"), text(AccessLine::line(*way))},
            {QStringLiteral("symbol"), text(AccessLine::symbol(*way))}};
}

QVariantList ConnectStepObject::agentRows() const {
    QVariantList rows;
    if (!m_agents) return rows;
    for (const auto& row : m_agents->rows())
        rows << QVariantMap{{QStringLiteral("agent"), text(std::string(agentInfo(row.agent).rawValue))},
                            {QStringLiteral("name"), text(row.name)},
                            {QStringLiteral("symbol"), text(row.symbol)},
                            {QStringLiteral("line"), text(row.line)},
                            {QStringLiteral("control"), int(row.control)}};
    return rows;
}

QString ConnectStepObject::agentsFailure() const {
    return m_agents && m_agents->failure() ? text(*m_agents->failure()) : QString();
}

QString ConnectStepObject::noAgentsDetail() const {
    return m_agents && m_agents->rows().empty() ? QString::fromUtf8(AgentsToConnect::kNoneFoundAdvice) : QString();
}

QString ConnectStepObject::missingDetail() const {
    return m_card && m_card->lacksExtension() ? text(MissingExtension::detail(m_card->pick())) : QString();
}

VeskValue ConnectStepObject::hero() const {
    if (!m_card) return {};
    return VeskValue(LiveVesks::firstCard(m_card->pick().sources, m_firstRun.cards()));
}

QString ConnectStepObject::slowTitle() const {
    return m_card ? text(LiveVesks::slowTitle(m_firstRun.serviceName(m_card->pick()))) : QString();
}

QString ConnectStepObject::slowDetail() const {
    return m_card ? text(LiveVesks::slowDetail(m_firstRun.trouble(m_card->pick()), m_card->asksToType())) : QString();
}

bool ConnectStepObject::hasTrouble() const { return m_card && m_firstRun.trouble(m_card->pick()).has_value(); }

QString ConnectStepObject::busySprite() const { return text(m_firstRun.look().spriteName("pip.busy")); }

void ConnectStepObject::connectAgent(const QString& agent) {
    const auto named = agentFromRawValue(agent.toStdString());
    if (!named || !m_agents) return;
    m_agents->connect(*named);
    refresh();
}

void ConnectStepObject::review() {
    if (m_agents) m_agents->review();
}

}  // namespace nimbril
