#include "app/shell/app_updater.h"

#include "app/base/web_address.h"
#include "app/model/store/vesk_store.h"
#include "app/platform/clock.h"
#include "app/sources/update_reminder.h"
#include "app/sources/vesk_draft.h"
#include "app/system/app_profile.h"

namespace nimbril {
namespace {

const VeskSource& updaterSource() { return UpdateReminder::source(); }

}  // namespace

AppUpdater::AppUpdater(VeskStore& store, const Clock& clock, AppActivation& activation, std::string currentVersion,
                       std::optional<UpdateConfiguration> configuration)
    : m_store(store),
      m_clock(clock),
      m_activation(activation),
      m_currentVersion(std::move(currentVersion)),
      m_configuration(std::move(configuration)) {}

bool AppUpdater::isConfigured(const std::optional<UpdateConfiguration>& configuration,
                              const std::optional<std::string>& profile) {
    if (!configuration || configuration->empty()) return false;
    const auto feed = configuration->find(kFeedKey);
    const auto key = configuration->find(kPublicKeyKey);
    if (feed == configuration->end() || key == configuration->end() || key->second.empty()) return false;
    const auto address = parseWebAddress(feed->second);
    if (!address) return false;
    const bool secure = address->scheme == "https" || address->host == "127.0.0.1" || address->host == "localhost";
    if (!secure) return false;
    if (profile) {
        const auto identifier = configuration->find(kIdentifierKey);
        if (identifier != configuration->end() && identifier->second == AppProfile::kApplicationIdentifier)
            return false;
    }
    return true;
}

VeskPayload AppUpdater::reminder(const std::string& version, const std::string& current, std::int64_t seq, double now) {
    return UpdateReminder::payload(version, current, seq, now);
}

void AppUpdater::start(const std::optional<std::string>& profile) {
    if (m_started || !isConfigured(m_configuration, profile)) return;
    m_started = true;
}

void AppUpdater::showReminder(const std::string& version) {
    ++m_reminderSeq;
    m_store.receive(VeskUpdate{reminder(version, m_currentVersion, m_reminderSeq, m_clock.now())}, updaterSource());
    onShowHint("Nimbril " + version + " is out", std::string("It’s waiting at the end of the panel"));
}

void AppUpdater::attentionReceived() {
    clearReminder();
    setHoldsActivation(true);
}

void AppUpdater::finished() {
    clearReminder();
    setHoldsActivation(false);
}

void AppUpdater::clearReminder() {
    if (!m_store.vesk(kReminderID)) return;
    m_store.receive(VeskRemove{kReminderID}, updaterSource());
}

void AppUpdater::setHoldsActivation(bool holds) {
    if (holds == m_holdsActivation) return;
    m_holdsActivation = holds;
    if (holds)
        m_activation.take();
    else
        m_activation.release();
}

}  // namespace nimbril
