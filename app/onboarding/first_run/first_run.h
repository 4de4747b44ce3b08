#pragma once

#include "app/base/wired.h"
#include "app/design/pip_look.h"
#include "app/platform/subscription.h"
#include "app/onboarding/first_run/first_run_pick.h"
#include "app/onboarding/first_run/first_run_services.h"
#include "app/shell/settings_window.h"
#include "app/system/service_access.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace nimbril {

// The onboarding's one state object: the beat it is at, the picks and the connect queue, the
// pet being hatched and dressed. Everything it chooses is written at once through its services
// (the real layout and options), so leaving early keeps what was chosen. Main thread only.
class FirstRun {
public:
    enum class Beat { waking, hello, dress, pick, connect, tryIt };
    enum class DressSlot { hat, eyes, neck, look, pattern };

    static const std::array<std::string_view, 3>& developerTools();
    static const std::array<std::string_view, 5>& everydayTools();

    // Without findings nothing is looked at here: the host gathers them before the model is made.
    FirstRun(FirstRunServices services, FirstRunPick::Findings findings, bool quiet);

    // Observers hear of every change of an observed property once; equal writes are silent.
    [[nodiscard]] Subscription observe(std::function<void()> observer) { return m_observers.subscribe(std::move(observer)); }

    Beat beat() const { return m_beat; }
    bool isAway() const { return m_isAway; }
    bool hatched() const { return m_hatched; }
    bool isOver() const { return m_isOver; }
    const FirstRunPick::Findings& findings() const { return m_findings; }
    const std::vector<FirstRunPick>& picks() const { return m_picks; }
    const std::set<FirstRunPick::ID>& chosen() const { return m_chosen; }
    const std::vector<FirstRunPick::ID>& queue() const { return m_queue; }
    std::int64_t queueCount() const { return m_queueCount; }
    bool usedHotkey() const { return m_usedHotkey; }
    const PipLook& look() const { return m_look; }
    IconTint hatchTint() const { return m_hatchTint; }
    bool opensAtLogin() const { return m_opensAtLogin; }
    bool isEditingSettings() const { return m_isEditingSettings; }
    const std::map<std::string, std::string>& entries() const { return m_entries; }
    const std::string& pendingEntry() const { return m_pendingEntry; }
    const std::map<Beat, double>& contentHeights() const { return m_contentHeights; }
    const NotchLayout& layout() const { return m_services.layouts.layout(); }
    // The layout the onboarding places into, for views that follow it.
    LayoutStore& layoutStore() const { return m_services.layouts; }
    // What the onboarding works on, for the beats' views that read the options and cards.
    const FirstRunServices& services() const { return m_services; }
    DressSlot dressSlot() const { return m_dressSlot; }
    // The live cards and the agents' hooks, as the connect step reads them.
    std::vector<VeskPtr> cards() const { return m_services.cards(); }
    FirstRunAgents& agents() const { return m_services.agents; }

    void setOpensAtLogin(bool value);
    void setEditingSettings(bool value);
    void setEntry(const std::string& key, std::string text);
    void setPendingEntry(std::string text);
    void setDressSlot(DressSlot slot);
    void setQueue(std::vector<FirstRunPick::ID> queue);

    // Told once, when the first run ends by finishing or skipping.
    Wired<void()> onFinish{"FirstRun::onFinish"};
    // Told when the beat or the away state changes.
    Wired<void()> onChange{"FirstRun::onChange"};
    // Told once when a pick starts working while the onboarding is away.
    Wired<void(const FirstRunPick&)> onReadyWhileAway{"FirstRun::onReadyWhileAway"};
    // Opens a pane of the settings window (the agents step's review link).
    Wired<void(SettingsPane)> onOpenSettingsPane{"FirstRun::onOpenSettingsPane"};

    void advance();
    void wake();
    // The egg hatches once: a second call, or one after the end, changes nothing.
    void hatch();
    void tint(IconTint tint);
    void dress(const PipLook& look);
    void rename(const std::string& name);
    void toggle(FirstRunPick::ID id);
    void next(bool keeping);
    void save(const std::map<std::string, PreferenceValue>& values, const FirstRunPick& pick);
    void stepAway();
    void comeBack();
    void notedHotkey();
    void skip();
    void measured(double height, Beat beat);
    void preview(Beat beat, const std::vector<FirstRunPick::ID>& chosen,
                 const std::vector<FirstRunPick::ID>& connecting);
    void place(const std::vector<std::string>& keys);
    // Places a just connected agent's extension as the Agents pane does; nothing once over.
    void placeConnectedAgent(Agent agent);
    // The host calls this when the store's cards, the agents' statuses or the installed
    // extensions change; a pick that starts working while the onboarding is away brings it back
    // once, and a queued pick whose extension has just been installed is placed.
    void sourcesChanged();
    // Told on every such change, so views that glance at the cards follow them.
    [[nodiscard]] Subscription observeCards(std::function<void()> observer) {
        return m_cardsObservers.subscribe(std::move(observer));
    }

    // The connect step's questions about a pick and the sales pick's store (first_run_connect.cpp).
    bool storeChosen() const { return m_storeChosen; }
    bool previewsSlowCard() const { return m_previewsSlowCard; }
    void setPreviewsSlowCard(bool slow);
    void choose(const std::string& store);
    void chooseAnotherStore();
    std::string storeName(const std::string& id) const;
    // The chooser's tile of a store: its manifest title when installed, else the name people
    // know it by; and whether its extension is there to choose.
    std::string storeTileName(const std::string& id) const;
    bool isStoreInstalled(const std::string& id) const;
    // What the chooser says of a store whose extension is not installed: no such integration
    // comes with Nimbril, and one from elsewhere cannot take its id.
    std::string missingStoreNote(const std::string& id) const;
    // Whether the pick names an extension that is not installed (for the sales pick before a
    // store is chosen: no store's extension is installed). Such a pick never works, is never
    // placed, and its connect card says so.
    bool lacksExtension(const FirstRunPick& pick) const;
    std::optional<ServiceAccess::Way> access(const FirstRunPick& pick) const;
    std::vector<PreferenceDefinition> preferences(const FirstRunPick& pick) const;
    bool isAwaitingEntry(const FirstRunPick& pick) const;
    std::string serviceName(const FirstRunPick& pick) const;
    std::optional<std::string> trouble(const FirstRunPick& pick) const;

    bool hasStage() const;
    std::optional<FirstRunPick> pick(FirstRunPick::ID id) const;
    bool isWorking(const FirstRunPick& pick) const;

private:
    void go(Beat beat);
    void setAway(bool away);
    void play(FirstRunSoundMoment moment);
    void pickFound();
    void startConnecting();
    void finishConnecting();
    // A new head of the queue that waits for its own cards is placed, once it has its extension.
    void headCameUp();
    void unplace(const FirstRunPick& pick);
    void watchWhileAway();
    void wrapUp();
    bool developerPicked() const;
    std::vector<std::string> placedSources(const FirstRunPick& pick, const NotchLayout& layout) const;
    PipLook currentLook() const;
    void changed();
    template <typename T>
    void assign(T& field, T value);

    FirstRunServices m_services;
    HandlerList<> m_observers;
    HandlerList<> m_cardsObservers;
    Beat m_beat = Beat::waking;
    bool m_isAway = false;
    bool m_hatched = false;
    FirstRunPick::Findings m_findings;
    std::vector<FirstRunPick> m_picks;
    bool m_storeChosen = false;
    bool m_previewsSlowCard = false;
    bool m_pickedFound = false;
    std::set<FirstRunPick::ID> m_chosen;
    std::vector<FirstRunPick::ID> m_queue;
    std::int64_t m_queueCount = 0;
    bool m_usedHotkey = false;
    std::string m_pendingEntry;
    std::map<std::string, std::string> m_entries;
    bool m_opensAtLogin = true;
    PipLook m_look;
    IconTint m_hatchTint = IconTint::Blue;
    bool m_isEditingSettings = false;
    std::map<Beat, double> m_contentHeights;
    bool m_isQuiet = false;
    DressSlot m_dressSlot = DressSlot::hat;
    bool m_isOver = false;
    std::optional<FirstRunPick::ID> m_watched;
    // The head that waits for its own cards and came up without its extension: placed once that
    // extension is installed.
    std::optional<FirstRunPick::ID> m_placeOnceInstalled;
};

}  // namespace nimbril
