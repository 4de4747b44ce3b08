#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace nimbril {

// Why a sign-in could not start or a token could not be renewed.
struct OAuthFailure {
    enum class Kind {
        portBusy,      // another program holds the sign-in callback port
        browser,       // the browser could not be opened
        unavailable,   // the broker's own message says why
        notConnected,  // no connection to renew
        undescribed,   // failed without saying why
    };

    Kind kind = Kind::undescribed;
    std::uint16_t port = 0;  // portBusy
    std::string message;     // unavailable

    static OAuthFailure portInUse(std::uint16_t port) { return {Kind::portBusy, port, {}}; }
    static OAuthFailure unavailableBecause(std::string message) { return {Kind::unavailable, 0, std::move(message)}; }

    // The sentence a person or an extension reads; none for an undescribed failure.
    std::optional<std::string> description() const;

    friend bool operator==(const OAuthFailure&, const OAuthFailure&) = default;
};

}  // namespace nimbril
