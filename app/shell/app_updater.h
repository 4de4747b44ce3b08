#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/base/wired.h"
#include "app/model/vesk_payload.h"
#include "app/shell/app_activation.h"

namespace nimbril {

class Clock;
class VeskStore;

// What makes an update framework usable for this copy: its feed address, its signing key and
// the application's identifier, as the build declares them.
using UpdateConfiguration = std::map<std::string, std::string>;

// The update check. Debian updates the application through its package manager, so this build
// carries no update framework and no configuration: updates are off. What a framework would
// drive is kept: the reminder card "nimbril/update" with its hint instead of the framework's own
// window, clearing it once the person engages, and the hold on the application's activation.
// Main thread only.
class AppUpdater {
public:
    static constexpr const char* kSourceID = "nimbril";
    static constexpr const char* kReminderID = "nimbril/update";
    static constexpr const char* kIcon = "arrow.down.circle";
    static constexpr const char* kFeedKey = "SUFeedURL";
    static constexpr const char* kPublicKeyKey = "SUPublicEDKey";
    static constexpr const char* kIdentifierKey = "CFBundleIdentifier";

    // Everything given must outlive the updater.
    AppUpdater(VeskStore& store, const Clock& clock, AppActivation& activation, std::string currentVersion,
               std::optional<UpdateConfiguration> configuration = std::nullopt);

    // True only for a feed over https (or http to this computer) with a signing key; under a
    // profile, never for the release identifier.
    static bool isConfigured(const std::optional<UpdateConfiguration>& configuration,
                             const std::optional<std::string>& profile);
    static VeskPayload reminder(const std::string& version, const std::string& current, std::int64_t seq, double now);

    // Starts checking when configured; once.
    void start(const std::optional<std::string>& profile);
    bool isStarted() const { return m_started; }
    bool canCheckForUpdates() const { return m_started; }
    bool isRelaunching() const { return m_relaunching; }

    // The framework's reports: an update found by a scheduled check, the person's attention to
    // its window, its end with the update, and its restarting of the application.
    void showReminder(const std::string& version);
    void attentionReceived();
    void finished();
    void willRelaunch() { m_relaunching = true; }

    void clearReminder();
    void setHoldsActivation(bool holds);

    // The hint below the notch: a title and maybe a detail.
    Wired<void(const std::string&, const std::optional<std::string>&)> onShowHint{"AppUpdater::onShowHint"};

private:
    VeskStore& m_store;
    const Clock& m_clock;
    AppActivation& m_activation;
    std::string m_currentVersion;
    std::optional<UpdateConfiguration> m_configuration;
    std::int64_t m_reminderSeq = 0;
    bool m_holdsActivation = false;
    bool m_started = false;
    bool m_relaunching = false;
};

}  // namespace nimbril
