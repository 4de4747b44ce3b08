#pragma once
// A broker that records what the host asks of it and answers from what the test stored.

#include "app/runtime/oauth/oauth_broker.h"

#include <map>
#include <utility>

namespace nimbril::testing {

class RecordingOAuthBroker final : public OAuthBroker {
public:
    using Key = std::pair<std::string, std::string>;  // extension id, sign-in name

    void connect(const std::string& extensionID, const std::string& provider, const OAuthProvider&,
                 const std::string& title, Started done) override {
        calls.push_back("connect " + extensionID + " " + provider + " " + title);
        if (connectFailure)
            done(*connectFailure);
        else
            done({});
    }
    std::vector<OAuthConnectionSummary> connections(const std::string& extensionID,
                                                    const std::string& provider) const override {
        auto found = stored.find({extensionID, provider});
        return found == stored.end() ? std::vector<OAuthConnectionSummary>{} : found->second;
    }
    void token(const std::string& extensionID, const std::string& provider, const OAuthProvider&,
               const std::optional<std::string>& connectionID, TokenAnswer done) override {
        calls.push_back("token " + extensionID + " " + provider + " " + connectionID.value_or("-"));
        if (tokenFailure) return done(*tokenFailure);
        for (const OAuthConnectionSummary& connection : connections(extensionID, provider))
            if (connectionID ? connection.id == *connectionID : !connection.needsReconnect)
                return done(std::optional<OAuthToken>(OAuthToken{"token-of-" + connection.id, connection}));
        done(std::optional<OAuthToken>());
    }
    std::optional<OAuthConnectionSummary> describe(const std::string& extensionID, const std::string& provider,
                                                   const std::string& connectionID, const std::string& account,
                                                   const std::string& label) override {
        for (OAuthConnectionSummary& connection : stored[{extensionID, provider}])
            if (connection.id == connectionID) {
                connection.account = account;
                connection.label = label;
                return connection;
            }
        return std::nullopt;
    }
    void invalidate(const std::string& extensionID, const std::string& provider,
                    const std::string& connectionID) override {
        for (OAuthConnectionSummary& connection : stored[{extensionID, provider}])
            if (connection.id == connectionID) connection.needsReconnect = true;
    }
    void disconnect(const std::string& extensionID, const std::string& provider, const OAuthProvider&,
                    const std::optional<std::string>& connectionID, std::function<void()> done) override {
        calls.push_back("disconnect " + extensionID + " " + provider + " " + connectionID.value_or("-"));
        auto& list = stored[{extensionID, provider}];
        std::erase_if(list, [&](const OAuthConnectionSummary& c) { return !connectionID || c.id == *connectionID; });
        done();
    }

    std::map<Key, std::vector<OAuthConnectionSummary>> stored;
    std::optional<OAuthFailure> connectFailure;
    std::optional<OAuthFailure> tokenFailure;
    std::vector<std::string> calls;
};

}  // namespace nimbril::testing
