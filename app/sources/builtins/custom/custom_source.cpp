#include "app/sources/builtins/custom/custom_source.h"

#include <algorithm>

#include "app/base/web_address.h"
#include "app/design/formatting.h"
#include "app/model/unicode_text.h"
#include "app/platform/log.h"
#include "app/sources/builtin_descriptors.h"
#include "app/sources/builtins/custom/custom_vesk_reader.h"
#include "app/sources/builtins/custom/custom_vesk_store.h"
#include "app/sources/source_context.h"
#include "app/sources/source_services.h"

namespace nimbril {
namespace {

constexpr std::string_view kLogCategory = "app.nimbril.mac.custom";
constexpr double kStaleIntervals = 3;
constexpr double kBackgroundFactor = 4;

bool sameName(std::string_view a, std::string_view b) { return lowercased(a) == lowercased(b); }

VeskAction refreshAction(const char* label) {
    return VeskAction::button("refresh", label, VeskAction::Role::Default, "arrow.clockwise");
}

VeskDraft card(const CustomVesk& vesk, VeskState state, std::optional<std::string> subtitle, TypedValue value,
               const char* actionLabel) {
    VeskDraft draft;
    draft.key = vesk.id;
    draft.state = state;
    draft.title = vesk.name;
    draft.subtitle = std::move(subtitle);
    draft.icon = vesk.icon;
    StatContent stat;
    stat.value = std::move(value);
    draft.content = std::move(stat);
    draft.actions = {refreshAction(actionLabel)};
    return draft;
}

}  // namespace

const SourceDescriptor& CustomSource::descriptor() { return BuiltinDescriptors::custom(); }

SourceType CustomSource::type() {
    return sourceOver<CustomSource>(descriptor(), [](const SourceServices& services, const SourceSupplies& supplies) {
        return Ports{.customVesks = supplies.customVesks, .web = services.web, .scheduler = services.scheduler};
    });
}

CustomSource::CustomSource(std::shared_ptr<SourceContext> context, Ports ports)
    : m_context(std::move(context)),
      m_ports(ports),
      m_store(ports.customVesks),
      m_storePass(ports.scheduler),
      m_self(std::make_shared<CustomSource*>(this)) {}

CustomSource::~CustomSource() {
    *m_self = nullptr;
    stop();
}

double CustomSource::pollInterval(const CustomVesk& vesk, SourceDemand demand) {
    const double minutes = static_cast<double>(std::max<std::int64_t>(vesk.refreshMinutes, 1));
    const bool slower =
        demand == SourceDemand::Background && vesk.alert.condition == CustomVesk::Alert::Condition::none;
    return minutes * 60 * (slower ? kBackgroundFactor : 1);
}

std::string CustomSource::alertSummary(const CustomVesk::Alert& alert, std::string_view locale) {
    const auto threshold = [&] {
        return Formatting::number(alert.threshold, std::nullopt, std::nullopt, Formatting::Density::regular, locale);
    };
    switch (alert.condition) {
        case CustomVesk::Alert::Condition::none:
            return {};
        case CustomVesk::Alert::Condition::above:
            return "Above " + threshold();
        case CustomVesk::Alert::Condition::below:
            return "Below " + threshold();
        case CustomVesk::Alert::Condition::changes:
            return "Changed";
    }
    return {};
}

std::vector<std::pair<std::string, std::string>> CustomSource::requestHeaders(const CustomVesk& vesk,
                                                                              const std::optional<std::string>& token) {
    std::vector<std::pair<std::string, std::string>> headers;
    const auto set = [&headers](const std::string& name, const std::string& value) {
        const auto found = std::find_if(headers.begin(), headers.end(),
                                        [&](const auto& header) { return sameName(header.first, name); });
        if (found != headers.end())
            found->second = value;
        else
            headers.emplace_back(name, value);
    };
    for (const auto& header : vesk.headers)
        if (!header.name.empty()) set(header.name, header.value);
    if (token) {
        const std::string lower = lowercased(*token);
        const bool complete = lower.rfind("bearer ", 0) == 0 || lower.rfind("basic ", 0) == 0;
        // The token's field comes last, whatever the vesk named its own.
        std::erase_if(headers, [](const auto& header) { return sameName(header.first, "Authorization"); });
        headers.emplace_back("Authorization", complete ? *token : "Bearer " + *token);
    }
    return headers;
}

void CustomSource::start() {
    m_isStarted = true;
    const std::weak_ptr<CustomSource*> self = m_self;
    m_storeWatch = m_store.observe([self] {
        const auto life = self.lock();
        if (!life || !*life || !(*life)->m_isStarted) return;
        CustomSource& source = **life;
        const auto pass = [self] {
            const auto alive = self.lock();
            if (!alive || !*alive || !(*alive)->m_isStarted) return;
            (*alive)->m_tokens.clear();
            (*alive)->reload();
        };
        source.m_storePass.schedule(0, pass);
    });
    reload();
}

void CustomSource::stop() {
    m_isStarted = false;
    m_storeWatch.cancel();
    m_storePass.cancel();
    while (!m_loops.empty()) cancelLoop(m_loops.begin()->first);
    m_running.clear();
}

void CustomSource::perform(const std::string& actionID, const std::string& veskID, const std::optional<std::string>&) {
    if (actionID == "setup") return m_context->openSettings();
    if (actionID != "refresh") return;
    const std::size_t prefix = m_context->source().id.size() + 1;
    if (veskID.size() < prefix) return;
    const auto found = m_running.find(veskID.substr(prefix));
    if (found == m_running.end()) return;
    const CustomVesk vesk = found->second;
    refresh(vesk, std::nullopt);
}

void CustomSource::demandChanged(SourceDemand demand) {
    if (demand == SourceDemand::Background) return;
    const double now = m_context->clock().now();
    std::vector<CustomVesk> due;
    for (const auto& [id, vesk] : m_running) {
        const auto fetched = m_lastFetched.find(id);
        if (fetched == m_lastFetched.end() || now - fetched->second >= pollInterval(vesk, SourceDemand::Focused))
            due.push_back(vesk);
    }
    for (const auto& vesk : due) startLoop(vesk);
}

void CustomSource::reload() {
    std::vector<CustomVesk> complete;
    for (const auto& vesk : m_store.vesks())
        if (vesk.isComplete()) complete.push_back(vesk);
    std::vector<std::string> gone;
    for (const auto& [id, vesk] : m_running)
        if (std::none_of(complete.begin(), complete.end(), [&](const CustomVesk& v) { return v.id == id; }))
            gone.push_back(id);
    for (const auto& id : gone) {
        cancelLoop(id);
        m_running.erase(id);
        m_lastValues.erase(id);
        m_lastFetched.erase(id);
        m_context->remove(id);
    }
    if (complete.empty()) return showSetup();
    for (const auto& vesk : complete) {
        const auto running = m_running.find(vesk.id);
        if (running != m_running.end() && running->second == vesk) continue;
        m_running[vesk.id] = vesk;
        startLoop(vesk);
    }
    if (m_context->liveKeys().count(std::string(kSetupKey))) m_context->remove(std::string(kSetupKey));
}

void CustomSource::startLoop(const CustomVesk& vesk) {
    cancelLoop(vesk.id);
    Loop& loop = m_loops[vesk.id];
    loop.serial = ++m_nextSerial;
    loop.timer = std::make_unique<ScheduledTask>(m_ports.scheduler);
    refresh(vesk, loop.serial);
}

void CustomSource::cancelLoop(const std::string& id) {
    const auto found = m_loops.find(id);
    if (found == m_loops.end()) return;
    Loop loop = std::move(found->second);
    m_loops.erase(found);
    if (loop.request) m_ports.web.cancel(*loop.request);
}

bool CustomSource::isLoopCurrent(const std::string& id, std::optional<std::uint64_t> loop) const {
    const auto found = m_loops.find(id);
    return found != m_loops.end() && loop && found->second.serial == *loop;
}

void CustomSource::pollAgain(const std::string& id, std::uint64_t serial) {
    if (!isLoopCurrent(id, serial)) return;
    Loop& loop = m_loops[id];
    loop.request.reset();
    const auto running = m_running.find(id);
    if (!loop.timer || running == m_running.end()) return;
    const CustomVesk vesk = running->second;
    loop.timer->schedule(pollInterval(vesk, m_context->demand), [this, vesk, serial] {
        if (isLoopCurrent(vesk.id, serial)) refresh(vesk, serial);
    });
}

std::optional<std::string> CustomSource::token(const std::string& id) {
    auto cached = m_tokens.find(id);
    if (cached == m_tokens.end()) {
        SecretLookup read = m_store.secrets().lookup(CustomVeskStore::tokenName(id), CustomVeskStore::kTokenOwner);
        // A locked or missing keyring says nothing about the token: ask again next time.
        if (read.kind == SecretLookup::Kind::unavailable) return std::nullopt;
        cached = m_tokens.emplace(id, std::move(read.secret)).first;
    }
    if (cached->second.empty()) return std::nullopt;
    return cached->second;
}

void CustomSource::refresh(const CustomVesk& vesk, std::optional<std::uint64_t> loop) {
    if (!parseWebAddress(vesk.url)) {
        if (loop) pollAgain(vesk.id, *loop);
        return;
    }
    HttpRequest request;
    request.url = vesk.url;
    request.timeoutSeconds = kRequestTimeoutSeconds;
    request.headers = requestHeaders(vesk, token(vesk.id));
    const double now = m_context->clock().now();
    m_lastFetched[vesk.id] = now;
    const double staleAfter = now + kStaleIntervals * pollInterval(vesk, m_context->demand);
    const std::weak_ptr<CustomSource*> self = m_self;
    const auto answeredAtOnce = std::make_shared<bool>(false);
    const auto id =
        m_ports.web.get(std::move(request), [self, vesk, loop, staleAfter, answeredAtOnce](HttpAnswer answer) {
            *answeredAtOnce = true;
            const auto life = self.lock();
            if (!life || !*life) return;
            (*life)->answered(vesk, loop, staleAfter, answer);
        });
    // A client that answered inside get() leaves nothing to cancel.
    if (loop && !*answeredAtOnce && isLoopCurrent(vesk.id, loop)) m_loops[vesk.id].request = id;
}

void CustomSource::answered(const CustomVesk& vesk, std::optional<std::uint64_t> loop, double staleAfter,
                            const HttpAnswer& answer) {
    if (loop && !isLoopCurrent(vesk.id, loop)) return;  // the loop was cancelled meanwhile
    if (answer.error == HttpError::cancelled) return;
    // Whatever happens below, the loop keeps its rhythm.
    struct Rhythm {
        CustomSource& source;
        const std::string& id;
        std::optional<std::uint64_t> loop;
        ~Rhythm() {
            if (loop) source.pollAgain(id, *loop);
        }
    } rhythm{*this, vesk.id, loop};
    const auto running = m_running.find(vesk.id);
    if (running == m_running.end() || !(running->second == vesk)) return;
    if (!answer.ok()) return showProblem(vesk, answer.errorText, VeskState::Offline);
    if (answer.status < 200 || answer.status > 299) {
        const std::string status = std::to_string(answer.status);
        if (answer.status == 401 || answer.status == 403) {
            // The token may have changed in the keyring since it was read.
            m_tokens.erase(vesk.id);
            return showProblem(vesk, "The server turned the request down (" + status + "). Check the token",
                               VeskState::Failure);
        }
        if (answer.status == 404 || answer.status == 410)
            return showProblem(vesk, "Nothing at that URL (" + status + ")", VeskState::Failure);
        return showProblem(vesk, "The server answered " + status, VeskState::Offline);
    }
    auto read = CustomVeskReader::read(answer.body, vesk.path);
    if (!read.ok()) return showProblem(vesk, read.error().description(), VeskState::Failure);
    auto typed = CustomVeskReader::typedValue(read.value(), vesk);
    if (!typed.ok()) return showProblem(vesk, typed.error().description(), VeskState::Failure);
    const auto previous = m_lastValues.find(vesk.id);
    const bool alerting = CustomVeskReader::isAlerting(
        typed.value(), previous == m_lastValues.end() ? std::nullopt : std::optional<TypedValue>(previous->second),
        vesk.alert);
    m_lastValues.insert_or_assign(vesk.id, typed.value());
    VeskDraft draft =
        card(vesk, alerting ? VeskState::Attention : VeskState::Idle,
             alerting ? std::optional<std::string>(alertSummary(vesk.alert)) : std::nullopt, typed.value(), "Refresh");
    draft.staleAfter = staleAfter;
    m_context->show(draft);
}

void CustomSource::showProblem(const CustomVesk& vesk, const std::string& sentence, VeskState state) {
    logInfo(kLogCategory, "custom " + vesk.name + ": " + sentence);
    const auto last = m_lastValues.find(vesk.id);
    m_context->show(
        card(vesk, state, sentence, last == m_lastValues.end() ? TypedValue::text("—") : last->second, "Retry"));
}

void CustomSource::showSetup() {
    VeskDraft draft;
    draft.key = std::string(kSetupKey);
    draft.title = "Custom";
    draft.subtitle = "Show any number from any URL";
    StatContent stat;
    stat.value = TypedValue::text("Set Up");
    draft.content = std::move(stat);
    draft.actions = {VeskAction::button("setup", "Set Up", VeskAction::Role::Primary, "plus")};
    m_context->show(draft);
}

}  // namespace nimbril
