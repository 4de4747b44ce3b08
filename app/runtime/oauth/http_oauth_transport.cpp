#include "app/runtime/oauth/http_oauth_transport.h"

#include "app/platform/network/http_client.h"
#include "app/runtime/oauth/oauth_token_answer.h"

namespace nimbril {

void HttpOAuthTransport::exchange(const std::string& code, const std::string& verifier, const OAuthProvider& config,
                                  double now, TokensDone done) {
    tokenRequest({{"grant_type", "authorization_code"},
                  {"code", code},
                  {"redirect_uri", OAuthProvider::kRedirectURI},
                  {"client_id", config.clientId},
                  {"code_verifier", verifier}},
                 config, now, std::move(done));
}

void HttpOAuthTransport::refresh(const std::string& refreshToken, const OAuthProvider& config, double now,
                                 TokensDone done) {
    tokenRequest({{"grant_type", "refresh_token"}, {"refresh_token", refreshToken}, {"client_id", config.clientId}},
                 config, now, std::move(done));
}

void HttpOAuthTransport::tokenRequest(const std::map<std::string, std::string>& fields, const OAuthProvider& config,
                                      double now, TokensDone done) {
    HttpRequest request;
    request.url = config.tokenUrl;
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}, {"Accept", "application/json"}};
    request.timeoutSeconds = kTokenTimeoutSeconds;
    request.postBody = OAuthTokenAnswer::form(fields);
    const std::string tokenUrl = config.tokenUrl;
    m_client.get(std::move(request), [done = std::move(done), tokenUrl, now](HttpAnswer answer) {
        // The client's own words never reach the sentence: they may name more than the host.
        if (answer.error != HttpError::none)
            return done(OAuthTransportError{OAuthTransportError::Kind::unreachable,
                                            OAuthTokenAnswer::unreachableSentence(tokenUrl)});
        done(OAuthTokenAnswer::parse(answer.body, answer.status, answer.header("Content-Type"), now));
    });
}

void HttpOAuthTransport::revoke(const std::string& token, const OAuthProvider& config, std::function<void()> done) {
    if (!config.revokeUrl) return done();
    HttpRequest request;
    request.url = *config.revokeUrl;
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}, {"Authorization", "Bearer " + token}};
    request.timeoutSeconds = kRevokeTimeoutSeconds;
    request.postBody = OAuthTokenAnswer::form({{"token", token}, {"client_id", config.clientId}});
    m_client.get(std::move(request), [done = std::move(done)](const HttpAnswer&) { done(); });
}

}  // namespace nimbril
