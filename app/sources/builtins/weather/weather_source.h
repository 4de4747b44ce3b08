#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/platform/scheduler.h"
#include "app/sources/builtins/weather/one_shot_location.h"
#include "app/sources/builtins/weather/open_meteo_forecast.h"
#include "app/sources/builtins/weather/weather_forecast.h"
#include "app/sources/builtins/weather/weather_payloads.h"
#include "app/sources/builtins/weather/weather_place.h"
#include "app/sources/native_source.h"
#include "app/system/preference_definition.h"

namespace nimbril {

class DefaultsStore;
class HttpClient;
class LocationService;
class NetworkReachability;
class SourceContext;
class SystemDestinations;
struct HttpAnswer;

// The weather card, "current": the temperature now with the last twelve hours, the condition
// with today's high and low, and the next four hours, for a place from the "city" option, a
// city typed on the card or one location fix. The place is saved as "place". While the card
// can be seen the forecast is refreshed every half hour; after a failure the source waits for
// the network to come back.
//
// Main thread only. At most one request runs at a time: a new lookup or forecast replaces it.
class WeatherSource final : public NativeSource {
public:
    static const SourceDescriptor& descriptor();
    static SourceType type();

    // The settings key of the forecast service's address (scheme and host), beside the
    // geocoding service's.
    static constexpr std::string_view kForecastBaseKey = "settings.forecastBase";
    static constexpr double kRequestTimeoutSeconds = 15;
    static constexpr double kRefreshSeconds = 1800;
    static constexpr double kShortestWaitSeconds = 60;

    // The web the forecast comes from and its services' addresses in the application's settings,
    // the one location fix and its town, the network's news after a failure, the refresh loop's waits and the
    // location settings the card opens.
    struct Ports {
        HttpClient& web;
        const DefaultsStore& settings;
        LocationService& location;
        ReverseGeocoder& geocoder;
        NetworkReachability& network;
        Scheduler& scheduler;
        SystemDestinations& destinations;
    };

    WeatherSource(std::shared_ptr<SourceContext> context, Ports ports);
    ~WeatherSource() override;

    void start() override;
    void stop() override;
    void perform(const std::string& actionID, const std::string& veskID,
                 const std::optional<std::string>& input) override;
    void demandChanged(SourceDemand demand) override;
    void preferencesChanged() override;

    // The "unit" option's choice, else the unit of `locale` (empty: the current one):
    // Fahrenheit where it measures the US way.
    static OpenMeteo::Unit unit(const std::optional<PreferenceValue>& option, std::string_view locale = {});
    // The forecast service's address from the settings, under the service address rule.
    static std::string forecastBase(const DefaultsStore* settings);

private:
    std::optional<std::string> cityPreference() const;
    void show(const VeskDraft& draft);
    void showSetup(WeatherPayloads::Setup::Kind kind, std::string text = {});
    void lookUp(std::string text);
    void use(WeatherPlace place);
    void fetch();
    void fetched(const WeatherPlace& place, const HttpAnswer& answer);
    void fetchFailed();
    void watchNetwork();
    void networkChanged(bool isUp);
    void stopWatchingNetwork();
    void scheduleRefresh();
    void refreshDue();
    void locate();
    void located(const OneShotLocation::Outcome& outcome);
    // Sends a request in the one slot, cancelling the one before; `answered` runs only for the
    // request still in the slot.
    void request(std::string url, std::function<void(WeatherSource&, const HttpAnswer&)> answered);
    void cancelRequest();

    std::shared_ptr<SourceContext> m_context;
    Ports m_ports;
    std::optional<WeatherPlace> m_place;
    std::optional<WeatherForecast> m_forecast;
    std::optional<double> m_lastAttempt;
    std::optional<OpenMeteo::Unit> m_fetchedUnit;
    ScheduledTask m_refresh;
    bool m_refreshing = false;  // the refresh loop runs
    std::uint64_t m_requestSerial = 0;
    std::optional<std::uint64_t> m_requestID;  // the client's id of the request in the slot
    std::unique_ptr<OneShotLocation> m_locator;
    bool m_watchingNetwork = false;
    bool m_networkWasDown = false;
    std::optional<VeskDraft> m_lastDraft;
    // Held weakly by every answer, so one that comes after the source is gone does nothing.
    std::shared_ptr<WeatherSource*> m_self;
};

}  // namespace nimbril
