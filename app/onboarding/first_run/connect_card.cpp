#include "app/onboarding/first_run/connect_card.h"

#include "app/design/formatting.h"
#include "app/onboarding/first_run/agents_to_connect.h"
#include "app/onboarding/first_run/missing_extension.h"
#include "app/model/sentence_case.h"

#include <algorithm>

namespace nimbril {

namespace {

using ID = FirstRunPick::ID;
using NeedKind = FirstRunPick::Need::Kind;

bool isBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

std::string count(std::int64_t value) {
    return Formatting::number(double(value), std::nullopt, 0, Formatting::Density::regular);
}

}  // namespace

ConnectCard::ConnectCard(const FirstRun& firstRun, FirstRunPick pick, bool isSlow)
    : m_firstRun(firstRun), m_pick(std::move(pick)), m_isSlow(isSlow) {
    m_isWorking = firstRun.isWorking(m_pick);
    m_lacksExtension = firstRun.lacksExtension(m_pick);
    const auto placed = firstRun.layout().placedKeys();
    m_isPlaced = std::all_of(m_pick.sources.begin(), m_pick.sources.end(),
                             [&](const std::string& source) { return placed.contains(source); });
    const auto& setupIDs = FirstRunPick::setupActionIDs();
    for (const auto& card : firstRun.cards()) {
        if (!card || std::find(m_pick.sources.begin(), m_pick.sources.end(), card->source.id) == m_pick.sources.end())
            continue;
        // A stale card keeps its failure: the effective state says so.
        if (card->state() == VeskState::Failure) m_isFailing = true;
        for (const auto& action : card->payload.actions)
            if (action.role == VeskAction::Role::Primary &&
                std::find(setupIDs.begin(), setupIDs.end(), action.id) != setupIDs.end())
                m_asksForSetup = true;
    }
    const auto& agents = firstRun.findings().agents;
    m_allAgentsConnected = std::all_of(agents.begin(), agents.end(), [&](Agent agent) {
        return firstRun.agents().status(agent).kind == IntegrationStatus::Kind::connected;
    });
}

bool ConnectCard::choosingStore() const { return m_pick.id == ID::stripe && !m_firstRun.storeChosen(); }

bool ConnectCard::offersAnotherStore() const {
    return !m_isWorking && m_pick.id == ID::stripe && m_firstRun.storeChosen();
}

std::string ConnectCard::title() const {
    if (m_lacksExtension) return MissingExtension::title(m_pick);
    if (leadsNowhere()) return AgentsToConnect::kNoneFound;
    switch (m_pick.id) {
        case ID::plan:
            return "Sign in for your plan";
        case ID::agents:
            return "Connect your agents";
        case ID::meeting:
            return "Your next meeting";
        case ID::googleCalendar:
            return "Connect Google Calendar";
        case ID::github:
            return "Sign in to GitHub";
        case ID::weather:
            return "Where are you?";
        case ID::stripe:
            return choosingStore() ? "Where do you sell?" : "Connect " + m_firstRun.serviceName(m_pick);
        case ID::vercel:
            return "Connect Vercel";
        case ID::linear:
            return "Connect Linear";
        case ID::markets:
            return "Your watchlist";
        case ID::music:
        case ID::timer:
            break;
    }
    return m_pick.title;
}

// The texts name this system's own places: "this computer", the system's prompt and the keyring.
std::string ConnectCard::hint() const {
    if (m_lacksExtension) return MissingExtension::hint(m_pick);
    if (leadsNowhere()) return AgentsToConnect::kNoneFoundHint;
    switch (m_pick.id) {
        case ID::plan:
            return "Through Claude Code or Codex. Nimbril never sees your password.";
        case ID::agents:
            return "A small hook in each agent\u2019s settings, backed up first. Take it out anytime.";
        case ID::meeting:
            return "The system asks once. Only your next meeting is read, on this computer.";
        case ID::googleCalendar:
            return "Its secret address, from Google Calendar\u2019s settings. It stays in your keyring.";
        case ID::github:
            return "Sign in, then choose which repositories Nimbril can see: yours, an organization\u2019s, or both.";
        case ID::weather:
            return "Type a city, or use where this computer is.";
        case ID::stripe:
            if (choosingStore()) return "Pick the store you use most. Add others later in Edit Layout.";
            if (m_pick.sources == std::vector<std::string>{"dev.nimbril.stripe"})
                return "A read-only restricted key. It stays in your keyring.";
            return "Read-only, from your " + m_firstRun.serviceName(m_pick) + " account. It stays in your keyring.";
        case ID::vercel:
            return "A token from your Vercel account, scoped to you or to the team your projects are in. It stays in "
                   "your keyring.";
        case ID::linear:
            return "Sign in, then choose the workspace in Linear. Connect again later for another. Its sign-in stays "
                   "in your keyring.";
        case ID::markets:
            return "Tickers like AAPL, NVDA or BTC-USD, or the list you keep on this computer.";
        case ID::music:
        case ID::timer:
            break;
    }
    return m_pick.detail;
}

bool ConnectCard::leadsNowhere() const {
    if (m_isWorking) return false;
    return m_lacksExtension || (m_pick.need.kind == NeedKind::agents && m_firstRun.findings().agents.empty());
}

bool ConnectCard::asksToType() const {
    return m_pick.need.kind == NeedKind::preferences && !m_firstRun.preferences(m_pick).empty();
}

std::string ConnectCard::waiting() const {
    if (choosingStore()) return "Waiting for you";
    switch (m_pick.need.kind) {
        case NeedKind::nothing:
        case NeedKind::vesk:
            return "Waiting for you";
        case NeedKind::agents:
            return "Connect one to go on";
        case NeedKind::preferences:
            break;
    }
    // Checking lasts as long as the slow watch: then the slow form says what is wrong.
    if (m_isPlaced) return m_asksForSetup || m_isSlow ? "Waiting for you" : "Checking\u2026";
    const std::string owner = m_pick.sources.empty() ? std::string() : m_pick.sources.front();
    const auto& entries = m_firstRun.entries();
    for (const auto& preference : m_firstRun.preferences(m_pick)) {
        const auto entry = entries.find(owner + "." + preference.name);
        if (entry == entries.end() || isBlank(entry->second)) return "Waiting for your " + inSentence(preference.title);
    }
    return "Waiting for you";
}

std::optional<std::string> ConnectCard::position() const {
    const std::int64_t total = m_firstRun.queueCount();
    if (total < 2) return std::nullopt;
    const std::int64_t at = total - static_cast<std::int64_t>(m_firstRun.queue().size()) + 1;
    return count(at) + " of " + count(total);
}

ConnectCard::Body ConnectCard::body() const {
    if (m_lacksExtension) return Body::notInstalled;
    if (choosingStore()) return Body::storeChooser;
    switch (m_pick.need.kind) {
        case NeedKind::nothing:
            return Body::nothing;
        case NeedKind::agents:
            return Body::agents;
        case NeedKind::vesk:
            return Body::liveVesks;
        case NeedKind::preferences:
            break;
    }
    // Once saved, a pick with nothing to type shows what came of it, not its empty form again.
    if (!m_isPlaced || m_firstRun.isEditingSettings() || (m_firstRun.isAwaitingEntry(m_pick) && asksToType()))
        return Body::preferenceEntry;
    return Body::liveVesks;
}

ConnectCard::Footer ConnectCard::footer() const {
    if (m_isWorking) return Footer::working;
    if (leadsNowhere()) return Footer::skip;
    if (m_pick.need.kind == NeedKind::preferences && !choosingStore() && m_isPlaced &&
        !m_firstRun.isEditingSettings() && (m_isFailing || m_isSlow) && !m_firstRun.preferences(m_pick).empty())
        return Footer::change;
    return Footer::waiting;
}

std::string ConnectCard::changeTitle() const {
    const auto asked = m_firstRun.preferences(m_pick);
    return asked.empty() ? std::string() : "Change " + inSentence(asked.front().title);
}

}  // namespace nimbril
