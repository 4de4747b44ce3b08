#include "app/model/unicode_text.h"
#include "app/model/store/vesk_store.h"
#include "app/platform/clock.h"
#include "app/platform/pasteboard/pasteboard.h"
#include "app/render/components/link_opener.h"
#include "app/shell/host_ports.h"
#include "app/shell/settings_window.h"
#include "app/shell/shell.h"
#include "app/shell/shell_notches.h"

namespace nimbril {
namespace {

// The "Copied" hint's detail: the text whole when short, else its beginning and an ellipsis.
std::string copiedDetail(const std::string& text) {
    if (characterCount(text) <= Shell::kCopiedHintLength) return text;
    return prefixCharacters(text, Shell::kCopiedHintLength - 1) + "…";
}

}  // namespace

void Shell::perform(const Vesk& card, const VeskAction& action, const std::optional<std::string>& text) {
    // The producer's answer to this press shows at once instead of waiting out the coalescing.
    m_services.store.markAnswering(card.id(), m_services.clock.now() + kAnsweringSeconds);
    if (action.url) {
        m_services.links.openURL(*action.url);
        return;
    }
    if (action.copy) {
        if (m_services.pasteboard) m_services.pasteboard->setPlainText(*action.copy);
        if (m_notches) m_notches->showHint("Copied", copiedDetail(*action.copy));
        return;
    }
    if (card.source.id == kOwnSourceID) {
        m_services.checkForUpdates();
        return;
    }
    if (m_services.builtins.perform(action, card, text)) return;
    m_services.extensions.perform(action, card, text);
}

void Shell::open(const Vesk& card) {
    if (card.payload.url)
        m_services.links.openURL(*card.payload.url);
    else if (card.source.id == kOwnSourceID)
        m_services.checkForUpdates();
}

void Shell::dismiss(const Vesk& card) {
    const std::string id = card.id();
    const bool posted = card.source.id == kWebhookSourceID;
    m_services.store.remove(id);
    // Whoever waits on the card over HTTP hears that it is gone.
    if (posted) m_services.extensions.releaseHolds(id);
}

void Shell::openSettings(const std::optional<std::string>& name) {
    const std::optional<SettingsPane> pane = name ? settingsPaneNamed(*name) : SettingsPane::general;
    if (!pane) {
        showSettings(*name);
        return;
    }
    collapseNotches();
    m_services.settingsWindow.show({*pane, std::nullopt, std::nullopt, std::nullopt});
}

void Shell::showSettings(const std::string& sourceID) {
    collapseNotches();
    if (sourceID == kWebhookSourceID)
        m_services.settingsWindow.show({SettingsPane::webhooks, std::nullopt, std::nullopt, std::nullopt});
    else if (sourceID == kOwnSourceID)
        m_services.settingsWindow.show({SettingsPane::about, std::nullopt, std::nullopt, std::nullopt});
    else
        m_services.settingsWindow.show({SettingsPane::extensions, sourceID, std::nullopt, std::nullopt});
}

}  // namespace nimbril
