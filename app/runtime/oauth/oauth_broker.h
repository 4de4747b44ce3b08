#pragma once

#include "app/base/result.h"
#include "app/base/wired.h"
#include "app/runtime/oauth/oauth_connection_summary.h"
#include "app/runtime/oauth/oauth_failure.h"
#include "app/runtime/oauth/oauth_provider.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nimbril {

// An access token handed to an extension, with the connection it belongs to.
struct OAuthToken {
    std::string accessToken;
    OAuthConnectionSummary connection;
    friend bool operator==(const OAuthToken&, const OAuthToken&) = default;
};

// Runs extensions' browser sign-ins and keeps their connections. Main thread only; `done` runs
// once on the main thread, perhaps before the call returns.
class OAuthBroker {
public:
    using Started = std::function<void(Result<void, OAuthFailure>)>;
    // No token (and no failure) when there is no connection to give.
    using TokenAnswer = std::function<void(Result<std::optional<OAuthToken>, OAuthFailure>)>;

    virtual ~OAuthBroker() = default;

    // Starts the sign-in in the browser; `done` says whether it started. The outcome comes
    // later through onConnect or onFail.
    virtual void connect(const std::string& extensionID, const std::string& provider, const OAuthProvider& config,
                         const std::string& title, Started done) = 0;
    // The stored connections of that extension and sign-in, in stored order.
    virtual std::vector<OAuthConnectionSummary> connections(const std::string& extensionID,
                                                            const std::string& provider) const = 0;
    // The token of that connection, or of the first one that needs no new sign-in; renewed when
    // it expires soon.
    virtual void token(const std::string& extensionID, const std::string& provider, const OAuthProvider& config,
                       const std::optional<std::string>& connectionID, TokenAnswer done) = 0;
    // Stores an account and a label on the connection; none when the connection is unknown.
    virtual std::optional<OAuthConnectionSummary> describe(const std::string& extensionID, const std::string& provider,
                                                           const std::string& connectionID, const std::string& account,
                                                           const std::string& label) = 0;
    virtual void invalidate(const std::string& extensionID, const std::string& provider,
                            const std::string& connectionID) = 0;
    // Removes that connection, or every one of the sign-in without an id.
    virtual void disconnect(const std::string& extensionID, const std::string& provider, const OAuthProvider& config,
                            const std::optional<std::string>& connectionID, std::function<void()> done) = 0;

    // A sign-in succeeded and its tokens are stored: the extension id and the sign-in's title.
    Wired<void(const std::string&, const std::string&)> onConnect{"OAuthBroker::onConnect"};
    // A sign-in could not be completed: the extension id, the sign-in's title and why.
    Wired<void(const std::string&, const std::string&, const std::string&)> onFail{"OAuthBroker::onFail"};
    // Connections of that extension were removed.
    Wired<void(const std::string&)> onChange{"OAuthBroker::onChange"};
};

}  // namespace nimbril
