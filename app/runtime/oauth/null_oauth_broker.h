#pragma once

#include "app/runtime/oauth/oauth_broker.h"

namespace nimbril {

// The broker of an application that cannot sign in yet: every sign-in fails to start without
// a reason, no connection is ever stored, so tokens are never given.
class NullOAuthBroker final : public OAuthBroker {
public:
    void connect(const std::string&, const std::string&, const OAuthProvider&, const std::string&,
                 Started done) override;
    std::vector<OAuthConnectionSummary> connections(const std::string&, const std::string&) const override {
        return {};
    }
    void token(const std::string&, const std::string&, const OAuthProvider&, const std::optional<std::string>&,
               TokenAnswer done) override;
    std::optional<OAuthConnectionSummary> describe(const std::string&, const std::string&, const std::string&,
                                                   const std::string&, const std::string&) override {
        return std::nullopt;
    }
    void invalidate(const std::string&, const std::string&, const std::string&) override {}
    void disconnect(const std::string&, const std::string&, const OAuthProvider&, const std::optional<std::string>&,
                    std::function<void()> done) override;
};

}  // namespace nimbril
