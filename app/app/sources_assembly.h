#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "app/integrations/agent_paths.h"
#include "app/sources/source_services.h"

namespace nimbril {

class CustomVeskStore;
class DefaultsStore;
class ExchangeRateStore;
class LayoutStore;
class NotesStore;
class PreferencesStore;
class SecretStoring;
class ShelfStore;
class SourceHost;
class VeskStore;
class WebPageNotice;

// The cards' sources and where the person placed them: the day's currency rates the sources
// and the tools share, the custom vesks, the shelf and the notes, the built-in sources' host and
// the layout file.
struct SourcesAssembly {
    struct Ports {
        // The platform's services for the sources, handed to the host as they are.
        SourceServices services;
        std::filesystem::path supportRoot;
        // The application's resources (the helper programs lie in their "bin") and the
        // environment whose session bus the helpers are given.
        std::optional<std::filesystem::path> resources;
        Environment environment;
        std::shared_ptr<SecretStoring> secrets;
        // Opens the sources' shared state suite.
        std::function<std::shared_ptr<DefaultsStore>()> openStateSuite;
        // The cards' store, the settings (the rates' and the services' addresses), the sources'
        // options and the news of opened web pages.
        VeskStore& store;
        std::shared_ptr<DefaultsStore> settingsSuite;
        std::shared_ptr<PreferencesStore> preferences;
        WebPageNotice& webPageNotice;
        // A pending onboarding decides the layout a missing layout file gives.
        bool onboardingPending = false;
    };

    explicit SourcesAssembly(const Ports& ports);
    ~SourcesAssembly();
    SourcesAssembly(const SourcesAssembly&) = delete;
    SourcesAssembly& operator=(const SourcesAssembly&) = delete;

    // Made before the sources, shared by everything that converts money.
    std::unique_ptr<ExchangeRateStore> exchangeRates;
    // Polled by their source, edited in the Vesks pane.
    std::shared_ptr<CustomVeskStore> customVesks;
    // The shelf's files, which drops on the notch join too, and the notes page.
    std::unique_ptr<ShelfStore> shelf;
    std::unique_ptr<NotesStore> notes;
    std::unique_ptr<SourceHost> host;
    std::unique_ptr<LayoutStore> layoutStore;
};

}  // namespace nimbril
