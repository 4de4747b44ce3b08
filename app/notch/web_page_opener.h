#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string_view>

#include "app/render/components/link_opener.h"

namespace nimbril {

class SystemDestinations;

// The one path by which a press or a link in the notch opens a web page: http and https only,
// and everyone who watches hears that a page opened (the notch steps back for the browser).
// Main thread only.
class WebPageOpener final : public LinkOpener {
public:
    using Observer = std::function<void()>;
    using ObserverID = std::uint64_t;

    explicit WebPageOpener(SystemDestinations& destinations);

    // Opens an http or https address (the scheme in any case) in the browser, then tells each
    // observer once. Any other address (mail, files, an application's scheme, no scheme at all)
    // opens nothing and tells nobody.
    void openWebURL(std::string_view url);
    // Links that views hand over take the same path.
    void openURL(std::string_view url) override { openWebURL(url); }

    ObserverID addObserver(Observer observer);
    void removeObserver(ObserverID id);

private:
    SystemDestinations& m_destinations;
    std::map<ObserverID, Observer> m_observers;
    ObserverID m_nextObserver = 1;
};

}  // namespace nimbril
