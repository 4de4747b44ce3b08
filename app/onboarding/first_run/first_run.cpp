#include "app/onboarding/first_run/first_run.h"

#include "app/base/text_trim.h"
#include "app/shell/agent_extension_placement.h"

#include <algorithm>
#include <cmath>

namespace nimbril {

namespace {

using ID = FirstRunPick::ID;
using NeedKind = FirstRunPick::Need::Kind;

constexpr std::string_view kPet = "builtin.pip";

// The tints a hatching pet may take: never white, gray or red.
constexpr std::array kHatchTints{IconTint::Blue,   IconTint::Indigo, IconTint::Purple, IconTint::Pink, IconTint::Orange,
                                 IconTint::Yellow, IconTint::Green,  IconTint::Mint,   IconTint::Teal};

constexpr std::array kPreChosen{ID::plan, ID::music, ID::meeting};
constexpr std::array kDeveloperPicks{ID::agents, ID::plan, ID::github, ID::vercel, ID::linear};

template <typename Part>
Part storedPart(const PreferenceBacking& builtins, std::string_view name,
                std::optional<Part> (*fromId)(std::string_view), Part fallback) {
    const auto value = builtins.preferenceValue(name, kPet);
    if (!value) return fallback;
    const auto* text = std::get_if<std::string>(&*value);
    if (!text) return fallback;
    return fromId(*text).value_or(fallback);
}

}  // namespace

const std::array<std::string_view, 3>& FirstRun::developerTools() {
    static constexpr std::array<std::string_view, 3> tools{"tool.http", "tool.jwt", "tool.timestamp"};
    return tools;
}

const std::array<std::string_view, 5>& FirstRun::everydayTools() {
    static constexpr std::array<std::string_view, 5> tools{"tool.image", "tool.pdf", "tool.color", "tool.qr",
                                                           "tool.json"};
    return tools;
}

FirstRun::FirstRun(FirstRunServices services, FirstRunPick::Findings findings, bool quiet)
    : m_services(std::move(services)), m_findings(std::move(findings)), m_isQuiet(quiet) {
    m_picks = FirstRunPick::all(m_findings, m_services.now());
    m_look = currentLook();
    const NotchLayout& layout = m_services.layouts.layout();
    const auto stored = layout.appearance.find(std::string(kPet));
    if (stored != layout.appearance.end() && stored->second.tint)
        m_hatchTint = *stored->second.tint;
    else
        m_hatchTint = kHatchTints[std::min(m_services.randomIndex(kHatchTints.size()), kHatchTints.size() - 1)];
    const auto placed = layout.placedKeys();
    std::set<ID> chosen;
    for (const auto& pick : m_picks) {
        bool preselected = false;
        if (pick.id == ID::agents) {
            preselected = std::any_of(kAllAgents.begin(), kAllAgents.end(), [&](Agent agent) {
                return placed.contains(std::string(agentInfo(agent).extensionId));
            });
        } else {
            preselected = !pick.sources.empty() && std::all_of(pick.sources.begin(), pick.sources.end(),
                                                               [&](const auto& key) { return placed.contains(key); });
        }
        if (preselected) chosen.insert(pick.id);
    }
    assign(m_chosen, std::move(chosen));
}

void FirstRun::changed() { m_observers.deliver(); }

template <typename T>
void FirstRun::assign(T& field, T value) {
    if (field == value) return;
    field = std::move(value);
    changed();
}

void FirstRun::setOpensAtLogin(bool value) { assign(m_opensAtLogin, value); }
void FirstRun::setEditingSettings(bool value) { assign(m_isEditingSettings, value); }
void FirstRun::setPendingEntry(std::string text) { assign(m_pendingEntry, std::move(text)); }
void FirstRun::setDressSlot(DressSlot slot) { assign(m_dressSlot, slot); }
void FirstRun::setQueue(std::vector<ID> queue) { assign(m_queue, std::move(queue)); }

void FirstRun::setEntry(const std::string& key, std::string text) {
    auto entries = m_entries;
    entries[key] = std::move(text);
    assign(m_entries, std::move(entries));
}

void FirstRun::go(Beat beat) {
    if (m_beat == beat) return;
    m_beat = beat;
    changed();
    onChange();
}

void FirstRun::setAway(bool away) {
    if (m_isAway == away) return;
    m_isAway = away;
    changed();
    onChange();
}

void FirstRun::play(FirstRunSoundMoment moment) {
    if (m_isQuiet || m_isOver || !m_services.play) return;
    m_services.play(moment);
}

bool FirstRun::hasStage() const {
    switch (m_beat) {
        case Beat::waking:
            return true;
        case Beat::tryIt:
            return false;
        default:
            return !m_isAway;
    }
}

std::optional<FirstRunPick> FirstRun::pick(ID id) const {
    for (const auto& pick : m_picks)
        if (pick.id == id) return pick;
    return std::nullopt;
}

bool FirstRun::isWorking(const FirstRunPick& pick) const {
    if (lacksExtension(pick)) return false;
    switch (pick.need.kind) {
        case NeedKind::nothing:
            return true;
        case NeedKind::agents:
            return std::any_of(m_findings.agents.begin(), m_findings.agents.end(), [&](Agent agent) {
                return m_services.agents.status(agent).kind == IntegrationStatus::Kind::connected;
            });
        case NeedKind::preferences:
        case NeedKind::vesk:
            break;
    }
    const auto cards = m_services.cards();
    return std::all_of(pick.sources.begin(), pick.sources.end(),
                       [&](const auto& source) { return FirstRunPick::isWorking(source, cards); });
}

bool FirstRun::developerPicked() const {
    return std::any_of(kDeveloperPicks.begin(), kDeveloperPicks.end(), [&](ID id) { return m_chosen.contains(id); });
}

std::vector<std::string> FirstRun::placedSources(const FirstRunPick& pick, const NotchLayout& layout) const {
    const auto placed = layout.placedKeys();
    std::vector<std::string> keys;
    if (pick.id == ID::agents) {
        for (const Agent agent : kAllAgents)
            if (placed.contains(std::string(agentInfo(agent).extensionId)))
                keys.emplace_back(agentInfo(agent).extensionId);
        return keys;
    }
    for (const auto& source : pick.sources)
        if (placed.contains(source)) keys.push_back(source);
    return keys;
}

PipLook FirstRun::currentLook() const {
    const auto& builtins = m_services.builtins;
    PipLook look;
    look.form = storedPart<PipLook::Form>(builtins, "form", &pipFormFromId, PipLook::Form::Blob);
    look.hat = storedPart<PipLook::Hat>(builtins, "hat", &pipHatFromId, PipLook::Hat::Nothing);
    look.eyes = storedPart<PipLook::Eyes>(builtins, "eyes", &pipEyesFromId, PipLook::Eyes::Nothing);
    look.neck = storedPart<PipLook::Neck>(builtins, "neck", &pipNeckFromId, PipLook::Neck::Nothing);
    look.pattern = storedPart<PipLook::Pattern>(builtins, "pattern", &pipPatternFromId, PipLook::Pattern::Plain);
    return look;
}

void FirstRun::place(const std::vector<std::string>& keys) {
    if (m_isOver) return;
    NotchLayout layout = m_services.layouts.layout();
    for (const auto& key : keys) FirstRunPick::place(key, layout);
    m_services.layouts.replace(std::move(layout));
}

void FirstRun::placeConnectedAgent(Agent agent) {
    if (m_isOver) return;
    if (m_services.agentPlacement) {
        m_services.agentPlacement->place(agent);
        return;
    }
    AgentExtensionPlacement(m_services.layouts).place(agent);
}

void FirstRun::unplace(const FirstRunPick& pick) {
    if (m_isOver) return;
    NotchLayout layout = m_services.layouts.layout();
    for (const auto& key : placedSources(pick, layout)) {
        const auto byKey = [&](const auto& item) { return item.key == key; };
        std::erase_if(layout.left, byKey);
        std::erase_if(layout.right, byKey);
        std::erase_if(layout.panel, byKey);
        layout.appearance.erase(key);
    }
    m_services.layouts.replace(std::move(layout));
}

void FirstRun::advance() {
    switch (m_beat) {
        case Beat::waking:
            wake();
            return;
        case Beat::hello:
            if (!m_hatched) hatch();
            go(Beat::dress);
            return;
        case Beat::dress:
            pickFound();
            go(Beat::pick);
            return;
        case Beat::pick:
            startConnecting();
            return;
        case Beat::connect:
            if (!m_queue.empty())
                if (auto head = pick(m_queue.front()); head && isWorking(*head)) next(true);
            return;
        case Beat::tryIt:
            if (m_opensAtLogin && !m_isOver && !m_services.loginItemOnOrPending()) m_services.enableLoginItem();
            wrapUp();
            return;
    }
}

void FirstRun::wake() {
    if (m_beat != Beat::waking) return;
    play(FirstRunSoundMoment::wake);
    go(Beat::hello);
    setAway(false);
}

void FirstRun::hatch() {
    // Once over, a late hatch (a cancelled wait of the hello beat) must not place the pet.
    if (m_hatched || m_isOver) return;
    assign(m_hatched, true);
    play(FirstRunSoundMoment::hatch);
    place({std::string(kPet)});
    const auto& appearance = m_services.layouts.layout().appearance;
    const auto entry = appearance.find(std::string(kPet));
    if (entry == appearance.end() || !entry->second.tint) tint(m_hatchTint);
}

void FirstRun::tint(IconTint tint) {
    if (m_isOver) return;
    NotchLayout layout = m_services.layouts.layout();
    const std::string key(kPet);
    VeskAppearance appearance = layout.appearance.contains(key) ? layout.appearance.at(key) : VeskAppearance{};
    if (tint == IconTint::White) {
        if (!appearance.label && appearance.peeks) {
            layout.appearance.erase(key);
        } else {
            appearance.tint.reset();
            layout.appearance[key] = appearance;
        }
    } else {
        appearance.tint = tint;
        layout.appearance[key] = appearance;
    }
    m_services.layouts.replace(std::move(layout));
}

void FirstRun::dress(const PipLook& look) {
    assign(m_look, look);
    auto& builtins = m_services.builtins;
    builtins.setPreference(std::string(id(look.form)), "form", kPet);
    builtins.setPreference(std::string(id(look.hat)), "hat", kPet);
    builtins.setPreference(std::string(id(look.eyes)), "eyes", kPet);
    builtins.setPreference(std::string(id(look.neck)), "neck", kPet);
    builtins.setPreference(std::string(id(look.pattern)), "pattern", kPet);
}

void FirstRun::rename(const std::string& name) {
    const std::string clean(trimmedAsciiSpace(name));
    if (clean.empty())
        m_services.builtins.setPreference(std::nullopt, "name", kPet);
    else
        m_services.builtins.setPreference(clean, "name", kPet);
}

void FirstRun::toggle(ID id) {
    const auto chosenPick = pick(id);
    if (!chosenPick) return;
    auto chosen = m_chosen;
    if (chosen.contains(id)) {
        chosen.erase(id);
        assign(m_chosen, std::move(chosen));
        unplace(*chosenPick);
        return;
    }
    chosen.insert(id);
    assign(m_chosen, std::move(chosen));
    // A pick whose extension is not installed has nothing to place: its connect card says so.
    if (chosenPick->need.kind == NeedKind::nothing && !lacksExtension(*chosenPick)) {
        place(chosenPick->sources);
        play(FirstRunSoundMoment::tick);
    }
}

void FirstRun::pickFound() {
    if (m_pickedFound) return;
    m_pickedFound = true;
    bool any = false;
    for (const auto& candidate : m_picks) {
        const bool eligible = candidate.found && candidate.need.kind == NeedKind::nothing &&
                              std::find(kPreChosen.begin(), kPreChosen.end(), candidate.id) != kPreChosen.end() &&
                              !m_chosen.contains(candidate.id);
        if (!eligible) continue;
        any = true;
        auto chosen = m_chosen;
        chosen.insert(candidate.id);
        assign(m_chosen, std::move(chosen));
        place(candidate.sources);
    }
    if (any) play(FirstRunSoundMoment::tick);
}

void FirstRun::startConnecting() {
    if (m_isOver) return;
    if (m_chosen.contains(ID::agents)) {
        std::vector<std::string> connected;
        for (const Agent agent : m_findings.agents)
            if (m_services.agents.status(agent).kind == IntegrationStatus::Kind::connected)
                connected.emplace_back(agentInfo(agent).extensionId);
        if (!connected.empty()) place(connected);
    }
    std::vector<ID> queue;
    for (const ID id : allFirstRunPickIDs) {
        const auto queued = pick(id);
        if (queued && m_chosen.contains(id) && (queued->need.kind != NeedKind::nothing || lacksExtension(*queued)) &&
            !isWorking(*queued))
            queue.push_back(id);
    }
    const auto count = static_cast<std::int64_t>(queue.size());
    assign(m_queue, std::move(queue));
    assign(m_queueCount, count);
    if (developerPicked()) {
        NotchLayout layout = m_services.layouts.layout();
        for (const auto tool : developerTools())
            if (std::find(layout.tools.begin(), layout.tools.end(), tool) == layout.tools.end())
                layout.tools.emplace_back(tool);
        m_services.layouts.replace(std::move(layout));
    }
    if (m_queue.empty()) {
        finishConnecting();
        return;
    }
    go(Beat::connect);
    headCameUp();
}

void FirstRun::headCameUp() {
    m_placeOnceInstalled.reset();
    if (m_queue.empty()) return;
    const auto head = pick(m_queue.front());
    if (!head || head->need.kind != NeedKind::vesk) return;
    // Its cards cannot come before its extension does.
    if (lacksExtension(*head))
        m_placeOnceInstalled = head->id;
    else
        place(head->sources);
}

void FirstRun::finishConnecting() {
    m_services.markOnboardingComplete();
    go(Beat::tryIt);
    play(FirstRunSoundMoment::done);
}

void FirstRun::next(bool keeping) {
    if (m_queue.empty() || m_isOver) return;
    const auto head = pick(m_queue.front());
    if (!head) return;
    assign(m_isEditingSettings, false);
    if (keeping && isWorking(*head)) {
        play(FirstRunSoundMoment::tick);
    } else {
        unplace(*head);
        auto chosen = m_chosen;
        chosen.erase(head->id);
        assign(m_chosen, std::move(chosen));
    }
    assign(m_queue, std::vector<ID>(m_queue.begin() + 1, m_queue.end()));
    if (m_queue.empty()) {
        m_placeOnceInstalled.reset();
        finishConnecting();
        return;
    }
    headCameUp();
}

void FirstRun::save(const std::map<std::string, PreferenceValue>& values, const FirstRunPick& saved) {
    if (saved.sources.empty() || m_isOver) return;
    const std::string& extension = saved.sources.front();
    for (const auto& [name, value] : values) m_services.extensions.setPreference(value, name, extension);
    auto entries = m_entries;
    const std::string prefix = extension + ".";
    std::erase_if(entries, [&](const auto& entry) { return entry.first.starts_with(prefix); });
    assign(m_entries, std::move(entries));
    assign(m_isEditingSettings, false);
    place(saved.sources);
    m_services.runExtensionNow(extension);
}

void FirstRun::stepAway() {
    if (m_beat == Beat::tryIt || m_isAway) return;
    setAway(true);
    watchWhileAway();
}

void FirstRun::comeBack() {
    if (!m_isAway) return;
    if (m_beat == Beat::waking) {
        wake();
        return;
    }
    setAway(false);
}

void FirstRun::watchWhileAway() {
    m_watched.reset();
    if (!m_isAway || m_beat != Beat::connect || m_queue.empty()) return;
    const auto head = pick(m_queue.front());
    if (head && !isWorking(*head)) m_watched = head->id;
}

void FirstRun::sourcesChanged() {
    // An observer may bring a view that subscribes one of its own: it hears the next change.
    m_cardsObservers.deliver();
    if (m_placeOnceInstalled && !m_isOver && !m_queue.empty() && m_queue.front() == *m_placeOnceInstalled) {
        if (const auto head = pick(*m_placeOnceInstalled); head && !lacksExtension(*head)) {
            m_placeOnceInstalled.reset();
            place(head->sources);
        }
    }
    if (!m_watched) return;
    if (!m_isAway || m_queue.empty() || m_queue.front() != *m_watched) {
        m_watched.reset();
        return;
    }
    const auto head = pick(*m_watched);
    if (!head) {
        m_watched.reset();
        return;
    }
    if (!isWorking(*head)) return;  // still armed for a later change
    m_watched.reset();
    play(FirstRunSoundMoment::tick);
    onReadyWhileAway(*head);
}

void FirstRun::notedHotkey() {
    if (m_beat == Beat::tryIt) assign(m_usedHotkey, true);
}

void FirstRun::wrapUp() {
    if (m_isOver) return;
    m_isOver = true;
    m_watched.reset();
    assign(m_entries, {});
    m_services.markOnboardingComplete();
    onFinish();
}

void FirstRun::skip() {
    if (m_isOver) return;
    if (m_services.layouts.layout().placedKeys().empty())
        place({"builtin.pip", "builtin.nowplaying", "builtin.timer", "builtin.battery"});
    wrapUp();
}

void FirstRun::measured(double height, Beat beat) {
    if (!std::isfinite(height)) return;
    const auto stored = m_contentHeights.find(beat);
    const double old = stored == m_contentHeights.end() ? 0 : stored->second;
    if (std::fabs(height - old) <= 0.5) return;
    m_contentHeights[beat] = height;
    // The notch takes its size from the playing beat's height: it hears of a new one as it does
    // of a new beat, or it keeps the default (or an older height) and cuts the content or leaves
    // a band under it. Only the notch reads the heights: the views observing the onboarding are
    // not told, as the stage tells a height in the middle of their own layout.
    if (beat == m_beat) onChange();
}

void FirstRun::preview(Beat beat, const std::vector<ID>& chosen, const std::vector<ID>& connecting) {
    m_isQuiet = true;
    go(beat);
    assign(m_hatched, beat != Beat::waking);
    if (m_hatched) {
        place({std::string(kPet)});
        const auto& appearance = m_services.layouts.layout().appearance;
        const auto entry = appearance.find(std::string(kPet));
        if (entry == appearance.end() || !entry->second.tint) tint(m_hatchTint);
    }
    for (const ID id : chosen)
        if (!m_chosen.contains(id)) toggle(id);
    assign(m_queue, connecting);
    assign(m_queueCount, static_cast<std::int64_t>(connecting.size()));
    for (const ID id : connecting) {
        const auto queued = pick(id);
        if (!queued) continue;
        auto all = m_chosen;
        all.insert(id);
        assign(m_chosen, std::move(all));
        if (queued->need.kind == NeedKind::vesk && !lacksExtension(*queued)) place(queued->sources);
    }
    headCameUp();
}

}  // namespace nimbril
