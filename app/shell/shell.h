#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "app/integrations/agent.h"
#include "app/integrations/integration_status.h"
#include "app/layout/notch_layout.h"
#include "app/model/store/peek.h"
#include "app/model/store/vesk.h"
#include "app/model/store/vesk_source.h"
#include "app/model/vesk_action.h"
#include "app/notch/edit/catalog_entry.h"
#include "app/notch/source_options.h"
#include "app/notch/vesk_interactions.h"
#include "app/notch/vesk_placement.h"
#include "app/platform/scheduler.h"
#include "app/system/key_combo.h"
#include "app/system/option_suggester.h"

namespace nimbril {

class AlertPresenter;
class BuiltinSourcesPort;
class Clock;
class DefaultsStore;
class ExtensionsPort;
class LayoutStore;
class LinkOpener;
struct NotchCatalog;
struct NotchDirectory;
class Pasteboard;
class SettingsWindow;
class ShellNotches;
class SoundPlayer;
class ToolRegistry;
class VeskStore;

// The shell's answers to what the person does in the notch and what the layout asks for: the
// press road, the card menu, the notch's lookups, the applying of the layout, the card after
// an update and the chimes. Plain C++ over ports; the composition root binds the real ones.
// Main thread only. Made through make_shared: every callback it hands out holds it weakly and
// does nothing once it is gone.
class Shell final : public std::enable_shared_from_this<Shell> {
public:
    static constexpr double kAnsweringSeconds = 2.0;
    static constexpr std::size_t kCopiedHintLength = 60;
    static constexpr double kJustNowSeconds = 45;
    static constexpr double kWhatsNewHintDelay = 2.0;
    static constexpr const char* kMutedSourcesKey = "notch.mutedSources";
    static constexpr const char* kMigratedKey = "layout.migratedFromExtensions";
    // The application's own cards (its updates, what's new) have their own press and menu rules.
    static constexpr std::string_view kOwnSourceID = "nimbril";

    struct Services {
        VeskStore& store;
        LayoutStore& layouts;
        ToolRegistry& tools;
        BuiltinSourcesPort& builtins;
        ExtensionsPort& extensions;
        // Opens http and https links only.
        LinkOpener& links;
        SettingsWindow& settingsWindow;
        AlertPresenter& alerts;
        SoundPlayer& sounds;
        // The profile's user defaults.
        DefaultsStore& defaults;
        const Clock& clock;
        Scheduler& scheduler;
        // The desktop's clipboard; none where there is no desktop.
        Pasteboard* pasteboard = nullptr;
        std::function<std::optional<KeyCombo>()> hideHotKey = [] { return std::optional<KeyCombo>{}; };
        std::function<bool()> hasCompletedOnboarding = [] { return false; };
        std::function<std::map<Agent, IntegrationStatus>()> agentStatuses = [] {
            return std::map<Agent, IntegrationStatus>{};
        };
        // The extension host's suite of enabled flags; none when it cannot be opened.
        std::function<std::shared_ptr<DefaultsStore>()> openEnabledFlags = [] {
            return std::shared_ptr<DefaultsStore>{};
        };
        // Asks the update framework to check now; nothing without one.
        std::function<void()> checkForUpdates = [] {};
        std::function<std::map<std::string, OptionSuggester>(const std::string& sourceID)> suggesters =
            [](const std::string&) { return std::map<std::string, OptionSuggester>{}; };
        // Hides the notch, or shows it again.
        std::function<void()> toggleHidden = [] {};
    };

    explicit Shell(Services services);
    ~Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // The notches on the desktop, once they exist; none leaves out hints and closing.
    void setNotches(ShellNotches* notches) { m_notches = notches; }

    // The record the notch windows report through; each callback holds the shell weakly.
    VeskInteractions makeInteractions();
    // Fills the notch catalog and the directory's opening, each holding the shell weakly.
    void connect(NotchCatalog& catalog, NotchDirectory& directory);

    // --- The press road
    void perform(const Vesk& card, const VeskAction& action, const std::optional<std::string>& text);
    void open(const Vesk& card);
    void dismiss(const Vesk& card);
    // A pane's raw name, a source id, or none for the general pane.
    void openSettings(const std::optional<std::string>& name);
    void showSettings(const std::string& sourceID);

    // --- The card menu
    std::string arrangeKey(const Vesk& card) const;
    void arrange(const Vesk& card, const ArrangeAction& action);
    VeskPlacement placement(const Vesk& card) const;
    void mute(const VeskSource& source);
    void explain(const Vesk& card);

    // --- The notch's lookups
    std::vector<CatalogEntry> catalog() const;
    std::optional<VeskSource> describeSource(const std::string& key) const;
    std::optional<SourceOptions> options(const std::string& sourceID) const;
    std::unordered_set<std::string> absentSources() const;
    std::unordered_set<std::string> needsSetup() const;

    // --- The layout
    // Applies the layout now and again after every change of it.
    void observeLayout();
    void applyLayout();
    void updateSourceDemand();
    void renameRetiredSources();
    void migrateLayoutIfNeeded();

    // --- After an update
    // Records `version` as the last launched one; after an update posts the card that says so
    // and, two seconds later, the hint.
    void showWhatsNew(const std::string& version, const std::optional<std::string>& changelog);

    // --- Chimes
    // Follows the store's peeks: a chime for each new one, an announcement while hidden.
    void observePeek();
    void chime();
    void announceWhileHidden();

private:
    std::string panelKey(const Vesk& card) const;
    void replaceLayout(NotchLayout layout);
    void collapseNotches();
    void saveMutedSources();
    void peeksChanged();

    Services m_services;
    ShellNotches* m_notches = nullptr;
    std::optional<Subscription> m_layoutObserver;
    std::optional<Subscription> m_storeObserver;
    ScheduledTask m_peekPass;
    std::pair<std::optional<Peek>, std::optional<Peek>> m_chimed;
    std::optional<Peek> m_heldChime;
};

}  // namespace nimbril
