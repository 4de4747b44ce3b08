#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace nimbril {

// How to join a meeting: the service it belongs to and the link to open.
struct JoinLink {
    enum class Service { zoom, meet, teams, webex, around, facetime };

    Service service = Service::zoom;
    std::string url;  // after undoing a redirect wrapper, as written

    // Whether the link opens in a browser: its scheme is exactly "https" or "http" as written.
    // App links (Zoom's own schemes, or a scheme in capitals) are not.
    bool isWeb() const;

    friend bool operator==(const JoinLink&, const JoinLink&) = default;
};

inline constexpr std::array<std::string_view, 6> kJoinServiceNames = {"Zoom",  "Google Meet", "Microsoft Teams",
                                                                      "Webex", "Around",      "FaceTime"};

// The service's display name, which is also its text form.
std::string_view displayName(JoinLink::Service service);
// The service whose display name is exactly `name`.
std::optional<JoinLink::Service> joinServiceFromName(std::string_view name);

}  // namespace nimbril
