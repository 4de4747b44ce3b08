#include "tests/runtime/oauth_browser.h"

#include "app/runtime/oauth/oauth_callback_server.h"
#include "tests/support/loopback_request.h"

namespace nimbril::testing {

std::string browseCallbackPort(const std::string& target) {
    return loopbackRequest(OAuthCallbackServer::kPort, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:47812\r\n\r\n");
}

std::string formValue(const std::string& form, const std::string& name) {
    const std::size_t at = ("&" + form).find("&" + name + "=");
    if (at == std::string::npos) return {};
    const std::size_t start = at + name.size() + 1;
    return form.substr(start, form.find('&', start) - start);
}

std::string queryValue(const std::string& url, const std::string& name) {
    const std::size_t question = url.find('?');
    if (question == std::string::npos) return {};
    return formValue(url.substr(question + 1), name);
}

}  // namespace nimbril::testing
