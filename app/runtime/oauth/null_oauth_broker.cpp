#include "app/runtime/oauth/null_oauth_broker.h"

namespace nimbril {

void NullOAuthBroker::connect(const std::string&, const std::string&, const OAuthProvider&, const std::string&,
                              Started done) {
    if (done) done(OAuthFailure{});
}

void NullOAuthBroker::token(const std::string&, const std::string&, const OAuthProvider&,
                            const std::optional<std::string>&, TokenAnswer done) {
    if (done) done(std::optional<OAuthToken>());
}

void NullOAuthBroker::disconnect(const std::string&, const std::string&, const OAuthProvider&,
                                 const std::optional<std::string>&, std::function<void()> done) {
    if (done) done();
}

}  // namespace nimbril
