#include "app/notch/web_page_opener.h"

#include "app/base/web_address.h"
#include "app/platform/destinations/system_destinations.h"

namespace nimbril {

WebPageOpener::WebPageOpener(SystemDestinations& destinations) : m_destinations(destinations) {}

void WebPageOpener::openWebURL(std::string_view url) {
    // Only the web: a link inside a card comes from whoever posted it and must not reach files,
    // mail or other programs' schemes.
    if (!parseWebAddress(url)) return;
    m_destinations.open(url);
    // A copy, so an observer may remove itself while being told.
    const std::map<ObserverID, Observer> observers = m_observers;
    for (const auto& [id, observer] : observers) observer();
}

WebPageOpener::ObserverID WebPageOpener::addObserver(Observer observer) {
    const ObserverID id = m_nextObserver++;
    m_observers.emplace(id, std::move(observer));
    return id;
}

void WebPageOpener::removeObserver(ObserverID id) { m_observers.erase(id); }

}  // namespace nimbril
