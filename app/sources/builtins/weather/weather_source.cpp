#include "app/sources/builtins/weather/weather_source.h"

#include <algorithm>
#include <utility>

#include <unicode/locid.h>
#include <unicode/ulocdata.h>

#include "app/base/text_trim.h"
#include "app/model/unicode_text.h"
#include "app/platform/defaults/defaults_store.h"
#include "app/platform/destinations/system_destinations.h"
#include "app/platform/log.h"
#include "app/platform/network/http_client.h"
#include "app/platform/network/network_reachability.h"
#include "app/platform/network/service_address.h"
#include "app/sources/builtin_descriptors.h"
#include "app/sources/builtins/weather/open_meteo_geocoding.h"
#include "app/sources/place_suggesters.h"
#include "app/sources/source_context.h"
#include "app/sources/source_services.h"

namespace nimbril {
namespace {

constexpr std::string_view kLogCategory = "app.nimbril.mac.weather";
constexpr std::string_view kPlaceKey = "place";
using SetupKind = WeatherPayloads::Setup::Kind;

}  // namespace

const SourceDescriptor& WeatherSource::descriptor() { return BuiltinDescriptors::weather(); }

SourceType WeatherSource::type() {
    return sourceOver<WeatherSource>(descriptor(), [](const SourceServices& services, const SourceSupplies& supplies) {
        return Ports{.web = services.web,
                     .settings = supplies.settings,
                     .location = services.location,
                     .geocoder = services.geocoder,
                     .network = services.network,
                     .scheduler = services.scheduler,
                     .destinations = services.destinations};
    });
}

WeatherSource::WeatherSource(std::shared_ptr<SourceContext> context, Ports ports)
    : m_context(std::move(context)),
      m_ports(ports),
      m_refresh(ports.scheduler),
      m_self(std::make_shared<WeatherSource*>(this)) {}

WeatherSource::~WeatherSource() {
    *m_self = nullptr;
    stop();
}

OpenMeteo::Unit WeatherSource::unit(const std::optional<PreferenceValue>& option, std::string_view locale) {
    if (const auto* text = option ? std::get_if<std::string>(&*option) : nullptr) {
        if (*text == "celsius") return OpenMeteo::Unit::celsius;
        if (*text == "fahrenheit") return OpenMeteo::Unit::fahrenheit;
    }
    UErrorCode status = U_ZERO_ERROR;
    const std::string name = locale.empty() ? icu::Locale::getDefault().getName() : std::string(locale);
    const UMeasurementSystem system = ulocdata_getMeasurementSystem(name.c_str(), &status);
    return U_SUCCESS(status) && system == UMS_US ? OpenMeteo::Unit::fahrenheit : OpenMeteo::Unit::celsius;
}

std::string WeatherSource::forecastBase(const DefaultsStore* settings) {
    return serviceAddress(settings ? settings->stringValue(kForecastBaseKey) : std::nullopt,
                          OpenMeteo::kDefaultForecastBase);
}

std::optional<std::string> WeatherSource::cityPreference() const {
    const auto value = m_context->preference("city");
    const auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
    if (!text) return std::nullopt;
    const std::string_view trimmed = trimmedWhiteSpace(*text);
    if (trimmed.empty()) return std::nullopt;
    return std::string(trimmed);
}

void WeatherSource::start() {
    m_place = m_context->load<WeatherPlace>(kPlaceKey);
    if (!m_place) {
        if (const auto city = cityPreference()) return lookUp(*city);
        return showSetup(SetupKind::noCity);
    }
    show(WeatherPayloads::loading(*m_place));
    fetch();
}

void WeatherSource::stop() {
    m_refresh.cancel();
    m_refreshing = false;
    cancelRequest();
    m_locator.reset();
    stopWatchingNetwork();
}

void WeatherSource::perform(const std::string& actionID, const std::string&, const std::optional<std::string>& input) {
    if (actionID == "city") {
        if (!input || trimmedHorizontalSpace(*input).empty()) return;
        lookUp(*input);
    } else if (actionID == "locate") {
        locate();
    } else if (actionID == "retry") {
        fetch();
    } else if (actionID == "settings") {
        m_ports.destinations.open(SettingsPlaces::kLocation);
    }
}

void WeatherSource::demandChanged(SourceDemand demand) {
    if (demand == SourceDemand::Background) {
        m_refresh.cancel();
        m_refreshing = false;
        return;
    }
    const double now = m_context->clock().now();
    if (!m_lastAttempt || now - *m_lastAttempt >= kRefreshSeconds) fetch();
    scheduleRefresh();
}

void WeatherSource::preferencesChanged() {
    const auto city = cityPreference();
    const std::string query = m_place && m_place->query ? *m_place->query : std::string();
    if (city && lowercased(*city) != lowercased(query)) return lookUp(*city);
    if (!m_fetchedUnit || unit(m_context->preference("unit")) != *m_fetchedUnit) fetch();
}

void WeatherSource::show(const VeskDraft& draft) {
    if (m_lastDraft && *m_lastDraft == draft) return;
    m_lastDraft = draft;
    m_context->show(draft);
}

void WeatherSource::showSetup(SetupKind kind, std::string text) {
    // Where the desktop has no page for location services, the card says what to do instead.
    const bool opensSettings =
        kind != SetupKind::locationOff || m_ports.destinations.canOpen(SettingsPlaces::kLocation);
    show(WeatherPayloads::setup({kind, std::move(text), opensSettings}));
}

void WeatherSource::lookUp(std::string text) {
    text = std::string(trimmedWhiteSpace(text));
    const auto url = OpenMeteo::geocodingURL(text, std::nullopt, OpenMeteo::defaultLanguage(),
                                             PlaceSuggesters::geocodingBase(m_ports.settings));
    if (!url) return;
    showSetup(SetupKind::lookingUp, text);
    request(*url, [text](WeatherSource& source, const HttpAnswer& answer) {
        if (!answer.ok()) {
            source.showSetup(SetupKind::lookupFailed, text);
            return source.watchNetwork();
        }
        // The status is not looked at: an error answer holds no results and finds nothing.
        auto place = OpenMeteo::decodePlace(answer.body, text);
        if (!place.ok() || !place.value()) return source.showSetup(SetupKind::notFound, text);
        source.use(std::move(*place.value()));
    });
}

void WeatherSource::use(WeatherPlace place) {
    m_place = std::move(place);
    m_forecast.reset();
    m_context->save(*m_place, kPlaceKey);
    show(WeatherPayloads::loading(*m_place));
    fetch();
}

void WeatherSource::fetch() {
    if (!m_place) return;
    m_lastAttempt = m_context->clock().now();
    m_fetchedUnit = unit(m_context->preference("unit"));
    const std::string url =
        OpenMeteo::forecastURL(m_place->latitude, m_place->longitude, *m_fetchedUnit, forecastBase(&m_ports.settings));
    request(url,
            [place = *m_place](WeatherSource& source, const HttpAnswer& answer) { source.fetched(place, answer); });
}

void WeatherSource::fetched(const WeatherPlace& place, const HttpAnswer& answer) {
    if (!answer.ok() || answer.status != 200) return fetchFailed();
    auto forecast = OpenMeteo::decodeForecast(answer.body, m_context->clock().now());
    if (!forecast.ok()) return fetchFailed();
    stopWatchingNetwork();
    m_forecast = std::move(forecast.value());
    show(WeatherPayloads::forecast(*m_forecast, place));
}

void WeatherSource::fetchFailed() {
    logInfo(kLogCategory, "weather fetch failed");
    if (!m_forecast && m_place) show(WeatherPayloads::unreachable(*m_place));
    watchNetwork();
}

void WeatherSource::watchNetwork() {
    if (m_watchingNetwork) return;
    m_watchingNetwork = true;
    m_networkWasDown = false;
    const std::weak_ptr<WeatherSource*> self = m_self;
    m_ports.network.start([self](bool isUp) {
        if (const auto life = self.lock(); life && *life) (*life)->networkChanged(isUp);
    });
}

void WeatherSource::networkChanged(bool isUp) {
    if (!m_watchingNetwork) return;
    if (!isUp) {
        m_networkWasDown = true;
        return;
    }
    if (!m_networkWasDown) return;
    stopWatchingNetwork();
    fetch();
}

void WeatherSource::stopWatchingNetwork() {
    if (!m_watchingNetwork) return;
    m_watchingNetwork = false;
    m_ports.network.stop();
}

void WeatherSource::scheduleRefresh() {
    if (m_refreshing) return;
    m_refreshing = true;
    double wait = kRefreshSeconds;
    if (m_lastAttempt)
        wait = std::max(kShortestWaitSeconds, kRefreshSeconds - (m_context->clock().now() - *m_lastAttempt));
    m_refresh.schedule(wait, [this] { refreshDue(); });
}

void WeatherSource::refreshDue() {
    m_refreshing = false;
    if (!m_lastAttempt || m_context->clock().now() - *m_lastAttempt >= kRefreshSeconds) fetch();
    scheduleRefresh();
}

void WeatherSource::locate() {
    if (m_locator) return;
    LocationService& service = m_ports.location;
    if (service.access() == LocationAccess::denied) return showSetup(SetupKind::locationOff);
    m_locator = std::make_unique<OneShotLocation>(service, m_ports.geocoder, m_ports.scheduler);
    showSetup(SetupKind::locating);
    const std::weak_ptr<WeatherSource*> self = m_self;
    // The notch makes way only for a prompt that is really shown: where no service can ask,
    // nothing comes to cover.
    m_locator->locate(
        [self](OneShotLocation::Outcome outcome) {
            if (const auto life = self.lock(); life && *life) (*life)->located(outcome);
        },
        [self] {
            if (const auto life = self.lock(); life && *life) (*life)->m_context->makeWayForSystemPrompt();
        });
}

void WeatherSource::located(const OneShotLocation::Outcome& outcome) {
    // The locator touches nothing of its own after handing over its answer, so it may go now.
    m_locator.reset();
    switch (outcome.kind) {
        case OneShotLocation::Outcome::Kind::located:
            return use({outcome.name.value_or("My Location"), outcome.latitude, outcome.longitude, true, std::nullopt});
        case OneShotLocation::Outcome::Kind::denied:
            return showSetup(SetupKind::locationOff);
        case OneShotLocation::Outcome::Kind::failed:
            if (!m_place) return showSetup(SetupKind::locationFailed);
            show(WeatherPayloads::loading(*m_place));
            return fetch();
    }
}

void WeatherSource::request(std::string url, std::function<void(WeatherSource&, const HttpAnswer&)> answered) {
    cancelRequest();
    const std::uint64_t serial = ++m_requestSerial;
    const std::weak_ptr<WeatherSource*> self = m_self;
    auto done = [self, serial, answered = std::move(answered)](HttpAnswer answer) {
        const auto life = self.lock();
        if (!life || !*life) return;
        WeatherSource& source = **life;
        if (serial != source.m_requestSerial) return;
        source.m_requestID.reset();
        ++source.m_requestSerial;
        answered(source, answer);
    };
    HttpRequest request;
    request.url = std::move(url);
    request.timeoutSeconds = kRequestTimeoutSeconds;
    const auto id = m_ports.web.get(std::move(request), std::move(done));
    // A client that answered from inside get() has already emptied the slot.
    if (serial == m_requestSerial) m_requestID = id;
}

void WeatherSource::cancelRequest() {
    ++m_requestSerial;
    const auto id = std::exchange(m_requestID, std::nullopt);
    if (id) m_ports.web.cancel(*id);
}

}  // namespace nimbril
