#include "app/runtime/oauth/oauth_connection_summary.h"

#include "app/model/vesk_date.h"

namespace nimbril {

JSONValue OAuthConnectionSummary::json() const {
    JSONValue::Object members{
        {"id", id}, {"connectedAt", formatInternetDate(connectedAt)}, {"needsReconnect", needsReconnect}};
    if (account) members.emplace("account", *account);
    if (label) members.emplace("label", *label);
    if (scopes) {
        JSONValue::Array list;
        for (const std::string& scope : *scopes) list.emplace_back(scope);
        members.emplace("scopes", std::move(list));
    }
    return JSONValue(std::move(members));
}

}  // namespace nimbril
