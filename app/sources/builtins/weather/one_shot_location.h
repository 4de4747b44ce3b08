#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/platform/location/location_service.h"
#include "app/platform/location/reverse_geocoder.h"
#include "app/platform/scheduler.h"

namespace nimbril {

// One rough position of this computer and the name of its town, asked once: every request ends
// with exactly one outcome, never waits for ever (two minutes for the desktop's prompt, twenty
// seconds for a position and its name) and asks for access only while it is undetermined. A
// position whose town the geocoder could not name is located all the same, without a name.
//
// Main thread only. It is the service's only listener while a request runs.
class OneShotLocation {
public:
    struct Outcome {
        enum class Kind { located, denied, failed };
        Kind kind = Kind::failed;
        double latitude = 0;
        double longitude = 0;
        std::optional<std::string> name;  // the town

        static Outcome denied() { return {Kind::denied}; }
        static Outcome failed() { return {Kind::failed}; }
        friend bool operator==(const Outcome&, const Outcome&) = default;
    };
    using Done = std::function<void(Outcome)>;

    static constexpr double kPromptSeconds = 120;
    static constexpr double kFixSeconds = 20;

    OneShotLocation(LocationService& service, ReverseGeocoder& geocoder, Scheduler& scheduler);
    ~OneShotLocation();
    OneShotLocation(const OneShotLocation&) = delete;
    OneShotLocation& operator=(const OneShotLocation&) = delete;

    // Calls `done` once with the outcome; `prompting`, when set, hears when the desktop may be
    // showing its prompt for access (never before the service said location services are on).
    // A call while one runs gets `failed` at once and the first goes on.
    void locate(Done done, std::function<void()> prompting = {});

private:
    void begin();
    void askForFix();
    void accessChanged(LocationAccess access);
    void name(LocationFix fix);
    void finish(Outcome outcome);

    LocationService& m_service;
    ReverseGeocoder& m_geocoder;
    // Set while the town of a position is being named, so a second position is not named again.
    bool m_naming = false;
    ScheduledTask m_timeout;
    Done m_done;
    std::function<void()> m_prompting;
    // Held weakly by the service check's and the geocoder's answers, which may come after this
    // object is gone.
    std::shared_ptr<OneShotLocation*> m_self;
};

}  // namespace nimbril
