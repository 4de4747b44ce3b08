#pragma once

#include <string_view>

#include "app/render/components/link_opener.h"

namespace nimbril {

class SystemDestinations;
class WebPageNotice;

// The one path by which a press or a link in the notch opens a web page: http and https only,
// and the application's notice of an opened page follows (the notch steps back for the browser).
// Main thread only.
class WebPageOpener final : public LinkOpener {
public:
    WebPageOpener(SystemDestinations& destinations, const WebPageNotice& notice);

    // Opens an http or https address (the scheme in any case) in the browser, then posts the
    // notice once. Any other address (mail, files, an application's scheme, no scheme at all)
    // opens nothing and posts nothing.
    void openWebURL(std::string_view url);
    // Links that views hand over take the same path.
    void openURL(std::string_view url) override { openWebURL(url); }

private:
    SystemDestinations& m_destinations;
    const WebPageNotice& m_notice;
};

}  // namespace nimbril
