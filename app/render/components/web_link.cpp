#include "app/render/components/web_link.h"

#include "app/base/percent_encoding.h"
#include "app/base/url_pieces.h"
#include "app/base/web_address.h"

namespace nimbril {

bool isWebLink(std::string_view url) {
    const auto scheme = urlScheme(url);
    return scheme && isWebScheme(*scheme);
}

std::string linkHost(std::string_view url) {
    const auto authority = urlAuthority(url);
    if (!authority || !urlScheme(url)) return {};
    // What may stand in a host as it is (escapes already written stay); every other byte is
    // percent-encoded, so a host is shown as the browser will ask for it.
    return percentEncoded(authority->host, "%!$&'()*+,;=:");
}

}  // namespace nimbril
