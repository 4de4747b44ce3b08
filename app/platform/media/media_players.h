#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/platform/media/media_command.h"
#include "app/platform/subscription.h"

namespace nimbril {

// The players of the desktop as the now-playing card reaches them: transport commands to the
// player with a given desktop id, the name of an application by that id, and the news players
// post themselves (a named notification with its user info, and an application quitting). All on
// the main thread. Players are named by their desktop id (an MPRIS player's DesktopEntry).
class MediaPlayers {
public:
    using NotificationHandler = std::function<void(const nlohmann::json& userInfo)>;
    using QuitHandler = std::function<void(const std::optional<std::string>& bundleID)>;

    virtual ~MediaPlayers() = default;

    // Sends without waiting; a failure is logged, never reported.
    virtual void send(MediaCommand command, const std::string& bundleID) = 0;
    // Sends to one player instance by its bus name; where that instance is gone, to the
    // application's player as send() does.
    virtual void sendTo(MediaCommand command, const std::string& bundleID, const std::string& busName) {
        (void)busName;
        send(command, bundleID);
    }
    // The application's display name, or none when no application has that id.
    virtual std::optional<std::string> displayName(const std::string& bundleID) = 0;

    [[nodiscard]] virtual Subscription observe(const std::string& notification, NotificationHandler handler) = 0;
    [[nodiscard]] virtual Subscription observeQuits(QuitHandler handler) = 0;
};

// Records commands, answers names a test sets, and posts what a test sends.
class FakeMediaPlayers final : public MediaPlayers {
public:
    void send(MediaCommand command, const std::string& bundleID) override { sent.emplace_back(command, bundleID); }
    void sendTo(MediaCommand command, const std::string& bundleID, const std::string& busName) override {
        sent.emplace_back(command, bundleID);
        sentTo.push_back(busName);
    }
    std::optional<std::string> displayName(const std::string& bundleID) override {
        const auto found = names.find(bundleID);
        if (found == names.end()) return std::nullopt;
        return found->second;
    }
    Subscription observe(const std::string& notification, NotificationHandler handler) override {
        return m_notifications.subscribe(
            [notification, handler = std::move(handler)](const std::string& name, const nlohmann::json& userInfo) {
                if (name == notification) handler(userInfo);
            });
    }
    Subscription observeQuits(QuitHandler handler) override { return m_quits.subscribe(std::move(handler)); }

    void post(const std::string& notification, const nlohmann::json& userInfo) {
        m_notifications.deliver(notification, userInfo);
    }
    void quit(const std::optional<std::string>& bundleID) { m_quits.deliver(bundleID); }
    bool isObserved() const { return !m_notifications.empty() || !m_quits.empty(); }

    std::vector<std::pair<MediaCommand, std::string>> sent;
    std::vector<std::string> sentTo;  // the instances named, one per sendTo
    std::map<std::string, std::string> names;

private:
    HandlerList<const std::string&, const nlohmann::json&> m_notifications;
    HandlerList<const std::optional<std::string>&> m_quits;
};

}  // namespace nimbril
