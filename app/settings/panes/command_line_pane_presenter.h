#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/settings/support/vesk_command_directory.h"
#include "app/settings/support/webhook_config.h"

namespace nimbril {

class HttpClient;
class Pasteboard;
class Scheduler;

// The Command Line pane's state and steps: the endpoint read when the pane appears, the test
// send, the copy buttons' confirmation and the vesk command's link. Main thread only.
class CommandLinePanePresenter {
public:
    struct Services {
        // The server's endpoint file; read each time the pane appears.
        std::filesystem::path endpointFile;
        // Used instead of the file (the gallery's).
        std::optional<WebhookConfig> configOverride;
        std::function<std::optional<std::uint16_t>()> hostPort = [] { return std::nullopt; };
        HttpClient& web;
        Pasteboard& pasteboard;
        Scheduler& scheduler;
        // None: no vesk command section.
        VeskCommandDirectory* command = nullptr;
        // Why the server is not serving, in its own sentence; none while it serves or starts.
        std::function<std::optional<std::string>()> serverProblem = [] { return std::nullopt; };
        // The documentation's address, when the build names one.
        std::optional<std::string> docs;
    };
    enum class SendState { idle, sending, sent, failed };

    static constexpr double kCopiedSeconds = 1.2;
    static constexpr double kSendTimeoutSeconds = 60;

    explicit CommandLinePanePresenter(Services services);
    ~CommandLinePanePresenter();
    CommandLinePanePresenter(const CommandLinePanePresenter&) = delete;
    CommandLinePanePresenter& operator=(const CommandLinePanePresenter&) = delete;

    void appeared();

    bool hasConfig() const { return m_config.has_value(); }
    // Why no server answers; while there is none, the pane waits for the runtime only when no
    // endpoint file was read.
    std::optional<std::string> serverProblem() const { return m_services.serverProblem(); }
    bool isWaiting() const { return !hasConfig() && !serverProblem(); }
    // No server runs while it has a problem: there is no endpoint to show or send to.
    bool isServing() const { return !serverProblem(); }
    std::string endpointURL() const;
    // The documentation's page of the payload format; none without documentation.
    std::optional<std::string> payloadFormatLink() const;
    std::string token() const;
    std::string curlExample() const;
    std::string maskedCurlExample() const;

    // Does nothing while a send is under way or nothing is served.
    void sendTestVesk();
    bool canSend() const { return m_sendState != SendState::sending && isServing(); }
    SendState sendState() const { return m_sendState; }
    const std::string& sendMessage() const { return m_sendMessage; }

    // A copy button named `slot` writes `text` and reads "copied" for 1.2 s after the press; a
    // later press does not extend an earlier one's time.
    void copy(const std::string& slot, const std::string& text);
    bool copied(const std::string& slot) const;

    VeskCommandDirectory* command() { return m_services.command; }
    bool isWorking() const { return m_working; }
    const std::optional<std::string>& commandError() const { return m_commandError; }
    void addToPath();
    void removeFromPath();
    void copyFullPath();

    std::function<void()> onChanged = [] {};

private:
    void changed() { onChanged(); }
    void runCommand(bool linking);

    Services m_services;
    std::optional<WebhookConfig> m_config;
    SendState m_sendState = SendState::idle;
    std::string m_sendMessage;
    std::map<std::string, bool> m_copied;
    bool m_working = false;
    std::optional<std::string> m_commandError;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace nimbril
