#include "app/notch/web_page_opener.h"

#include "app/base/web_address.h"
#include "app/platform/destinations/system_destinations.h"
#include "app/platform/web_page_notice.h"

namespace nimbril {

WebPageOpener::WebPageOpener(SystemDestinations& destinations, const WebPageNotice& notice)
    : m_destinations(destinations), m_notice(notice) {}

void WebPageOpener::openWebURL(std::string_view url) {
    // Only the web: a link inside a card comes from whoever posted it and must not reach files,
    // mail or other programs' schemes.
    if (!parseWebAddress(url)) return;
    m_destinations.open(url);
    m_notice.post();
}

}  // namespace nimbril
