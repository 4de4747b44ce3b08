#include "app/app/sources_assembly.h"

#include <unicode/calendar.h>  // the store holds its calendar by unique_ptr

#include "app/layout/layout_store.h"
#include "app/model/store/vesk_store.h"
#include "app/platform/defaults/defaults_store.h"
#include "app/sources/builtin_sources.h"
#include "app/sources/builtins/custom/custom_vesk_store.h"
#include "app/sources/builtins/notes/notes_store.h"
#include "app/sources/builtins/shelf/shelf_store.h"
#include "app/sources/source_host.h"
#include "app/tools/currency/exchange_rate_store.h"

namespace nimbril {
namespace {

// The session bus the helper programs are handed; none when the application has none.
std::optional<std::string> sessionBusAddress(const Environment& environment) {
    const auto found = environment.find("DBUS_SESSION_BUS_ADDRESS");
    if (found == environment.end() || found->second.empty()) return std::nullopt;
    return found->second;
}

}  // namespace

SourcesAssembly::SourcesAssembly(const Ports& p) {
    exchangeRates = std::make_unique<ExchangeRateStore>(
        p.services.web, ExchangeRateStore::address(p.settingsSuite->stringValue(ExchangeRateStore::kBaseKey)));
    customVesks = std::make_shared<CustomVeskStore>(p.supportRoot / CustomVeskStore::kFileName, p.secrets);
    shelf = std::make_unique<ShelfStore>();
    notes = std::make_unique<NotesStore>(p.supportRoot / NotesStore::kFileName);
    host = std::make_unique<SourceHost>(
        p.store, BuiltinSources::all(), p.preferences,
        SourceHost::Services{.platform = p.services,
                             .supplies = {.supportFolder = p.supportRoot,
                                          .helperFolder = p.resources ? *p.resources / "bin" : std::filesystem::path(),
                                          .sessionBus = sessionBusAddress(p.environment),
                                          .settings = *p.settingsSuite,
                                          .rates = *exchangeRates,
                                          .customVesks = *customVesks,
                                          .shelf = *shelf,
                                          .notes = *notes},
                             .secrets = p.secrets,
                             .openStateSuite = p.openStateSuite,
                             .webPages = p.webPageNotice});
    layoutStore = std::make_unique<LayoutStore>(
        p.supportRoot / "layout.json",
        [onboardingPending = p.onboardingPending] { return initialLayout(onboardingPending); });
}

SourcesAssembly::~SourcesAssembly() = default;

}  // namespace nimbril
