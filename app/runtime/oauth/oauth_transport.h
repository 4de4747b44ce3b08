#pragma once

#include "app/base/result.h"
#include "app/runtime/oauth/oauth_provider.h"
#include "app/runtime/oauth/oauth_tokens.h"

#include <functional>
#include <string>

namespace nimbril {

// How the broker talks to a provider's token and revocation endpoints. Each call answers once,
// on the caller's thread, perhaps before it returns.
class OAuthTransport {
public:
    using TokensDone = std::function<void(Result<OAuthTokens, OAuthTransportError>)>;

    virtual ~OAuthTransport() = default;
    // Trades the browser's code for tokens; `now` starts the expiry.
    virtual void exchange(const std::string& code, const std::string& verifier, const OAuthProvider& config, double now,
                          TokensDone done) = 0;
    virtual void refresh(const std::string& refreshToken, const OAuthProvider& config, double now, TokensDone done) = 0;
    // Best effort: `done` runs whatever happened, at once when there is no revocation address.
    virtual void revoke(const std::string& token, const OAuthProvider& config, std::function<void()> done) = 0;
};

}  // namespace nimbril
