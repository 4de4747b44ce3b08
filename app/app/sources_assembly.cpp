#include "app/app/sources_assembly.h"

#include <unicode/calendar.h>  // the store holds its calendar by unique_ptr

#include "app/app/data_assembly.h"
#include "app/layout/layout_store.h"
#include "app/model/store/vesk_store.h"
#include "app/platform/defaults/defaults_store.h"
#include "app/sources/builtin_sources.h"
#include "app/sources/builtins/custom/custom_vesk_store.h"
#include "app/tools/currency/exchange_rate_store.h"

namespace nimbril {

SourcesAssembly::SourcesAssembly(SourceHost::Services services, HttpClient& web,
                                 const std::filesystem::path& supportRoot, DataAssembly& data, bool onboardingPending) {
    exchangeRates = std::make_unique<ExchangeRateStore>(
        web, ExchangeRateStore::address(data.settingsSuite->stringValue(ExchangeRateStore::kBaseKey)));
    services.settings = data.settingsSuite;
    services.rates = exchangeRates.get();
    customVesks = std::make_shared<CustomVeskStore>(supportRoot / CustomVeskStore::kFileName, services.secrets);
    services.customVesks = customVesks;
    services.webPages = &data.webPageNotice;
    host = std::make_unique<SourceHost>(*data.store, BuiltinSources::all(), data.preferences, std::move(services));
    layoutStore = std::make_unique<LayoutStore>(supportRoot / "layout.json",
                                                [onboardingPending] { return initialLayout(onboardingPending); });
}

SourcesAssembly::~SourcesAssembly() = default;

}  // namespace nimbril
