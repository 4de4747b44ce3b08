#pragma once

#include <functional>

namespace nimbril {

// Watches whether the network can reach the internet. While watching, every report (the first
// soon after start(), then each change) goes to the function given, on the owner's thread and
// never from inside start(). Where the system cannot tell, the network counts as up.
class NetworkReachability {
public:
    virtual ~NetworkReachability() = default;
    // Starts watching, replacing any earlier watch.
    virtual void start(std::function<void(bool isUp)> changed) = 0;
    // Stops watching; nothing more is reported.
    virtual void stop() = 0;
    // Whether the network is up now, watched or not; where the system cannot tell, it is.
    virtual bool isUp() const = 0;
};

}  // namespace nimbril
