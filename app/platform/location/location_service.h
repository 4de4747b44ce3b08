#pragma once

#include <functional>

namespace nimbril {

// Whether the application may learn where the computer is.
enum class LocationAccess { undetermined, denied, allowed };

// A position in degrees.
struct LocationFix {
    double latitude = 0;
    double longitude = 0;
};

// The system's location service, asked for one rough (city-level) position at a time. Its
// reports go to the handlers last set, on the owner's thread, never from inside a request; a
// handler may replace the handlers while it runs.
class LocationService {
public:
    struct Handlers {
        std::function<void(LocationAccess)> accessChanged;
        std::function<void(LocationFix)> located;
        // `denied` is true when the service refused access rather than finding nothing.
        std::function<void(bool denied)> failed;
        // The desktop was really asked for access and may be showing its prompt now; a request
        // that nothing could put to the person (no service to ask) never says so.
        std::function<void()> prompting;
    };

    virtual ~LocationService() = default;

    // Whether location services are on for this computer; found away from the owner's thread
    // and answered on it, never from inside this call.
    virtual void checkEnabled(std::function<void(bool enabled)> done) = 0;
    // What is known of the application's access now.
    virtual LocationAccess access() const = 0;
    // Replaces the handlers; empty ones drop their reports.
    virtual void setHandlers(Handlers handlers) = 0;
    // Asks for access; the system may prompt, which comes as prompting. The answer comes as
    // accessChanged.
    virtual void requestAccess() = 0;
    // Asks for one position; the answer comes as located or failed.
    virtual void requestFix() = 0;
    // Stops whatever is under way; nothing more is reported for it.
    virtual void stop() = 0;
};

}  // namespace nimbril
