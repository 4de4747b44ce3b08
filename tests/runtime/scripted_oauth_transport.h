#pragma once
// A token transport that records each request and answers only when the test says so.

#include "app/runtime/oauth/oauth_transport.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace nimbril::testing {

class ScriptedOAuthTransport final : public OAuthTransport {
public:
    struct Call {
        std::string kind;   // "exchange", "refresh" or "revoke"
        std::string token;  // the code, the refresh token or the revoked token
        std::string verifier;
        double now = 0;
    };

    void exchange(const std::string& code, const std::string& verifier, const OAuthProvider&, double now,
                  TokensDone done) override {
        calls.push_back({"exchange", code, verifier, now});
        pending.push_back(std::move(done));
    }
    void refresh(const std::string& refreshToken, const OAuthProvider&, double now, TokensDone done) override {
        calls.push_back({"refresh", refreshToken, {}, now});
        pending.push_back(std::move(done));
    }
    void revoke(const std::string& token, const OAuthProvider&, std::function<void()> done) override {
        calls.push_back({"revoke", token, {}, 0});
        done();
    }

    // Answers the oldest request still waiting.
    void answer(Result<OAuthTokens, OAuthTransportError> outcome) {
        ASSERT_FALSE(pending.empty());
        TokensDone done = std::move(pending.front());
        pending.pop_front();
        done(std::move(outcome));
    }

    std::vector<Call> calls;
    std::deque<TokensDone> pending;
};

}  // namespace nimbril::testing
