#include "cli/reporter.h"

#include <algorithm>
#include <cstring>

#include "cli/config.h"

namespace nimbril::vesk {

namespace {

constexpr const char* kSender = "Terminal";
constexpr int kStaySeconds = 900;
constexpr int kFailureStaySeconds = 3600;

std::string durationText(std::chrono::milliseconds duration) {
    const auto ms = duration.count();
    if (ms % 1000 == 0) return std::to_string(ms / 1000) + "s";
    char text[32];
    std::snprintf(text, sizeof text, "%gs", static_cast<double>(ms) / 1000.0);
    return text;
}

}  // namespace

void EndingChannel::send(const Ending& ending) {
    {
        std::lock_guard lock(m_mutex);
        m_ending = ending;
    }
    m_arrived.notify_all();
}

std::optional<Ending> EndingChannel::receiveUntil(std::chrono::steady_clock::time_point until) {
    std::unique_lock lock(m_mutex);
    m_arrived.wait_until(lock, until, [this] { return m_ending.has_value(); });
    return m_ending;
}

Reporter::Reporter(Connect connect, Timing timing, Now now, Outputs& outputs, RunInfo run)
    : m_connect(std::move(connect)),
      m_timing(timing),
      m_now(std::move(now)),
      m_outputs(outputs),
      m_run(std::move(run)) {}

void Reporter::endedQuietly(const Ending& ending) const {
    debugf("%s ended within %s: nothing shown (exit %d)", m_run.title.c_str(), durationText(m_timing.quiet).c_str(),
           ending.code);
}

void Reporter::follow(const AwaitEnding& awaitEnding) {
    const auto tick = std::max(m_timing.tick, std::chrono::milliseconds(1));
    update();
    Time next = m_now() + tick;
    while (true) {
        // A rest after a failed post ends at its own time, not at the tick after it.
        const Time wake = std::max(next, m_retryAt);
        if (auto ending = awaitEnding(wake)) {
            finish(*ending);
            return;
        }
        if (m_now() < wake) continue;  // woken a little early by the other clock
        update();
        // Ticks keep their rhythm from the last look; a slow post skips the ticks it overran.
        next = wake + tick;
        for (const Time now = m_now(); next <= now;) next += tick;
    }
}

void Reporter::update() {
    const Time now = m_now();
    const Snapshot snapshot = m_outputs.snapshot();
    if (m_posted && snapshot == m_last && now - m_lastPost < m_timing.refresh) return;
    if (now < m_retryAt) return;
    if (auto error = send(running(snapshot, now)); !error.ok()) {
        debugf("couldn't show %s: %s", m_run.title.c_str(), error.error().message.c_str());
        // The rest counts from the failure, which may come a whole request deadline after the attempt.
        m_retryAt = m_now() + m_timing.retry;
        return;
    }
    m_posted = true;
    m_last = snapshot;
    m_lastPost = now;
}

Result<std::shared_ptr<const CardApi>> Reporter::reach() {
    if (m_client) return m_client;
    auto client = m_connect();
    if (client) m_client = *client;
    return client;
}

Result<void> Reporter::send(const Payload& payload) {
    auto client = reach();
    if (!client) return client.error();
    if (auto error = (*client)->post(Context().withTimeout(m_timing.request), kSender, payload); !error.ok()) {
        // The next attempt reads the endpoint file again, so a restarted application is found.
        m_client.reset();
        return error;
    }
    return {};
}

void Reporter::finish(const Ending& ending) {
    if (!m_posted) return;
    auto client = reach();
    if (!client) {
        debugf("couldn't finish %s: %s", m_run.title.c_str(), client.error().message.c_str());
        return;
    }
    const Context context = Context().withTimeout(2 * m_timing.request);
    if (ending.interrupted) {
        if (auto error = (*client)->remove(context, m_run.id); !error.ok())
            debugf("couldn't take down %s: %s", m_run.title.c_str(), error.error().message.c_str());
        return;
    }
    const Payload card = final(m_outputs.snapshot(), ending);
    if (auto error = (*client)->post(context, kSender, card); !error.ok())
        debugf("couldn't finish %s: %s", m_run.title.c_str(), error.error().message.c_str());
    const int stay = card.state == "failure" ? kFailureStaySeconds : kStaySeconds;
    if (auto error = (*client)->end(context, m_run.id, card.state, stay); !error.ok())
        debugf("couldn't end %s: %s", m_run.title.c_str(), error.error().message.c_str());
}

Payload Reporter::running(const Snapshot& snapshot, Time time) const {
    Payload card;
    card.id = m_run.id;
    card.title = m_run.title;
    card.subtitle = clip(snapshot.line, 80);
    card.icon = "terminal.fill";
    card.state = "running";
    if (snapshot.progress) {
        card.layout = "progress";
        card.data = ProgressData{snapshot.fraction, clip(snapshot.step, 80), m_run.started};
    } else {
        card.layout = "session";
        card.data = SessionData{m_run.started, std::nullopt};
    }
    card.facts = {Fact{"In", Value::ofText(m_run.folder)}};
    card.staleAfter = time + m_timing.stale;
    return card;
}

Payload Reporter::final(const Snapshot& snapshot, const Ending& ending) const {
    Payload card = running(snapshot, ending.at);
    card.staleAfter.reset();
    card.facts.push_back(Fact{"Took", durationValue(ending.at - m_run.started)});
    const bool success = ending.code == 0;
    if (success) {
        card.state = "success";
    } else {
        card.state = "failure";
        std::string subtitle = failureWords(ending);
        if (!snapshot.line.empty()) subtitle += " \u00B7 " + snapshot.line;
        card.subtitle = clip(subtitle, 80);
        card.facts.push_back(Fact{"Exit code", Value::ofNumber(ending.code)});
    }
    if (auto* progress = std::get_if<ProgressData>(&card.data)) {
        if (success) progress->fraction = 1.0;
        progress->step.clear();
    } else if (auto* session = std::get_if<SessionData>(&card.data)) {
        session->endedAt = ending.at;
    }
    return card;
}

Reporter::AwaitEnding awaitOn(EndingChannel& endings, Reporter::Now now) {
    return [&endings, now = std::move(now)](Time until) {
        // Bounded, so a clock set far ahead or back is looked at again instead of waited out.
        const auto left = std::clamp<std::chrono::steady_clock::duration>(until - now(), std::chrono::seconds(0),
                                                                          std::chrono::seconds(60));
        return endings.receiveUntil(std::chrono::steady_clock::now() + left);
    };
}

std::string failureWords(const Ending& ending) {
    if (ending.signal > 0)
        if (const char* name = ::sigabbrev_np(ending.signal)) return std::string("Stopped by SIG") + name;
    return "Exit " + std::to_string(ending.code);
}

}  // namespace nimbril::vesk
