#include "app/shell/demo_source.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "app/model/store/vesk_store.h"
#include "app/platform/clock.h"
#include "app/gallery/fixtures.h"

namespace nimbril {
namespace {

constexpr double kStartRevenue = 1247;
constexpr double kRevenueTarget = 1210;
const std::vector<double> kStartSeries{1190, 1203, 1188, 1221, 1209, 1232, 1228, 1240, 1236, 1251, 1244, 1247};
constexpr const char* kAgentKey = "api-refactor";
constexpr double kAgentMinutes = 12;
constexpr double kMeetingMinutes = 12;

std::function<double()> evenDraw() {
    auto engine = std::make_shared<std::mt19937_64>(std::random_device{}());
    return
        [engine] { return std::uniform_real_distribution<double>(-DemoSource::kNoise, DemoSource::kNoise)(*engine); };
}

// The agent's wanted state at each place of its sixteen-tick cycle; none keeps the current one.
std::optional<VeskState> agentStateAt(std::int64_t tick) {
    switch (tick % 16) {
        case 0:
            return VeskState::Running;
        case 6:
            return VeskState::Attention;
        case 9:
            return VeskState::Running;
        case 14:
            return VeskState::Success;
        default:
            return std::nullopt;
    }
}

}  // namespace

DemoSource::DemoSource(VeskStore& store, const Clock& clock, Scheduler& scheduler, std::function<double()> draw)
    : m_store(store), m_clock(clock), m_draw(draw ? std::move(draw) : evenDraw()), m_wait(scheduler) {}

const VeskSource& DemoSource::payments() {
    static const VeskSource source{"dev.nimbril.stripe", "Stripe", "creditcard.fill", IconTint::Indigo};
    return source;
}

const VeskSource& DemoSource::agentSource() {
    static const VeskSource source{"dev.nimbril.claude-code", "Claude Code", "terminal.fill", IconTint::Orange};
    return source;
}

const VeskSource& DemoSource::calendar() {
    static const VeskSource source{"dev.nimbril.calendar", "Calendar", "calendar", IconTint::Red};
    return source;
}

const VeskSource& DemoSource::deploys() {
    static const VeskSource source{"dev.nimbril.vercel", "Vercel", "triangle.fill", IconTint::White};
    return source;
}

void DemoSource::start() {
    m_wait.cancel();
    m_seq = 1;
    m_startedAt = m_clock.now();
    m_tick = 0;
    m_revenue = kStartRevenue;
    m_series = kStartSeries;
    m_deploy.reset();
    m_agent = VeskState::Running;
    send(Fixtures::revenue(m_revenue, m_series, m_startedAt), payments());
    send(Fixtures::agent(m_agent, kAgentKey, std::nullopt, kAgentMinutes, m_startedAt), agentSource());
    send(Fixtures::meeting(kMeetingMinutes, m_clock.now()), calendar());
    // The wait belongs to this source: it is cancelled with it, so `this` never outlives it here.
    m_wait.schedule(kTickSeconds, [this] { tick(); });
}

void DemoSource::send(VeskPayload payload, const VeskSource& source) {
    payload.seq = ++m_seq;
    m_store.receive(VeskUpdate{std::move(payload)}, source);
}

void DemoSource::tick() {
    ++m_tick;
    const double now = m_clock.now();

    double next = std::round(m_revenue + (kRevenueTarget - m_revenue) / 5 + m_draw());
    if (!(next >= 0)) next = 0;  // below zero, or a draw that was not a number
    m_revenue = next;
    m_series.push_back(next);
    if (m_series.size() > kSeriesLength) m_series.erase(m_series.begin(), m_series.end() - kSeriesLength);
    send(Fixtures::revenue(m_revenue, m_series, now), payments());

    bool deployMoved = false;
    if (m_tick == 3) {
        m_deploy = 0.29;
        deployMoved = true;
    } else if (m_deploy && *m_deploy < 1) {
        m_deploy = std::min(*m_deploy + 0.17, 1.0);
        deployMoved = true;
    }
    if (deployMoved)
        send(Fixtures::deploy(m_deploy, *m_deploy >= 1 ? VeskState::Success : VeskState::Running, now), deploys());

    if (const auto wanted = agentStateAt(m_tick); wanted && *wanted != m_agent) {
        m_agent = *wanted;
        send(Fixtures::agent(m_agent, kAgentKey, std::nullopt, kAgentMinutes, m_startedAt), agentSource());
    }
    m_wait.schedule(kTickSeconds, [this] { tick(); });
}

}  // namespace nimbril
