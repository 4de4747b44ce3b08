#pragma once

#include <filesystem>
#include <memory>

#include "app/sources/source_host.h"

namespace nimbril {

struct DataAssembly;
class CustomVeskStore;
class ExchangeRateStore;
class HttpClient;
class LayoutStore;

// The cards' sources and where the person placed them: the day's currency rates the sources
// and the tools share, the custom vesks, the built-in sources' host and the layout file.
struct SourcesAssembly {
    // `services` are the platform's faces for the sources; the rates, the custom vesks, the
    // settings suite and the web page notice are filled in here. A pending onboarding decides the
    // layout a missing layout file gives.
    SourcesAssembly(SourceHost::Services services, HttpClient& web, const std::filesystem::path& supportRoot,
                    DataAssembly& data, bool onboardingPending);
    ~SourcesAssembly();
    SourcesAssembly(const SourcesAssembly&) = delete;
    SourcesAssembly& operator=(const SourcesAssembly&) = delete;

    // Made before the sources, shared by everything that converts money.
    std::unique_ptr<ExchangeRateStore> exchangeRates;
    // Polled by their source, edited in the Vesks pane.
    std::shared_ptr<CustomVeskStore> customVesks;
    std::unique_ptr<SourceHost> host;
    std::unique_ptr<LayoutStore> layoutStore;
};

}  // namespace nimbril
