#pragma once

#include "app/platform/media/media_players.h"

namespace nimbril {

// A desktop without players the run can reach: commands go nowhere, no application is named and
// no player posts anything.
class NoMediaPlayers final : public MediaPlayers {
public:
    void send(MediaCommand, const std::string&) override {}
    std::optional<std::string> displayName(const std::string&) override { return std::nullopt; }
    Subscription observe(const std::string&, NotificationHandler) override { return {}; }
    Subscription observeQuits(QuitHandler) override { return {}; }
};

}  // namespace nimbril
