#pragma once

#include "app/runtime/oauth/oauth_transport.h"

#include <map>
#include <memory>

namespace nimbril {

class HttpClient;

// Form posts over the application's HTTP client: token requests wait 20 seconds, revocations
// 10. The client follows same-origin redirects only, so an endpoint that redirects elsewhere
// reads as out of reach. Nothing here logs a token, code, verifier or body.
class HttpOAuthTransport final : public OAuthTransport {
public:
    static constexpr double kTokenTimeoutSeconds = 20;
    static constexpr double kRevokeTimeoutSeconds = 10;

    explicit HttpOAuthTransport(HttpClient& client) : m_client(client) {}

    void exchange(const std::string& code, const std::string& verifier, const OAuthProvider& config, double now,
                  TokensDone done) override;
    void refresh(const std::string& refreshToken, const OAuthProvider& config, double now, TokensDone done) override;
    void revoke(const std::string& token, const OAuthProvider& config, std::function<void()> done) override;

private:
    void tokenRequest(const std::map<std::string, std::string>& fields, const OAuthProvider& config, double now,
                      TokensDone done);

    HttpClient& m_client;
};

}  // namespace nimbril
