#include "app/sources/builtins/calendar/join_link.h"

#include "app/base/enum_names.h"
#include "app/base/url_pieces.h"

namespace nimbril {

bool JoinLink::isWeb() const {
    const auto scheme = urlScheme(url);
    return scheme == "https" || scheme == "http";
}

std::string_view displayName(JoinLink::Service service) { return enumName(kJoinServiceNames, service); }

std::optional<JoinLink::Service> joinServiceFromName(std::string_view name) {
    return enumFromName<JoinLink::Service>(kJoinServiceNames, name);
}

}  // namespace nimbril
