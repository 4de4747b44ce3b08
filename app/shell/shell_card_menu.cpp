#include <algorithm>
#include <set>

#include "app/design/formatting.h"
#include "app/layout/layout_store.h"
#include "app/model/store/vesk_store.h"
#include "app/platform/clock.h"
#include "app/platform/defaults/defaults_store.h"
#include "app/render/components/spoken_state.h"
#include "app/shell/alert_presenter.h"
#include "app/shell/host_ports.h"
#include "app/shell/shell.h"
#include "app/shell/shell_notches.h"
#include "app/sources/source_host.h"

namespace nimbril {
std::string Shell::arrangeKey(const Vesk& card) const {
    if (m_services.layouts.layout().placedKeys().count(card.id())) return card.id();
    const std::string sourceID = card.source.id;
    const auto& cards = m_services.store.vesks();
    const auto ofSource = std::count_if(cards.begin(), cards.end(),
                                        [&sourceID](const VeskPtr& other) { return other->source.id == sourceID; });
    return ofSource > 1 ? card.id() : sourceID;
}

std::string Shell::panelKey(const Vesk& card) const {
    const auto& panel = m_services.layouts.layout().panel;
    const bool ownItem =
        std::any_of(panel.begin(), panel.end(), [&card](const PanelItem& item) { return item.key == card.id(); });
    return ownItem ? card.id() : card.source.id;
}

void Shell::replaceLayout(NotchLayout layout) { m_services.layouts.replace(std::move(layout)); }

void Shell::arrange(const Vesk& card, const ArrangeAction& action) {
    NotchLayout layout = m_services.layouts.layout();
    if (const auto* pin = std::get_if<ArrangeAction::Pin>(&action.value)) {
        const std::string key = arrangeKey(card);
        if (!layout.hasRoom(key, pin->side)) {
            if (m_notches)
                m_notches->showHint("The " + std::string(name(pin->side)) + " ear is full",
                                    std::string("Take something out of it in Edit Layout first."));
            return;
        }
        // Moves it to the end of that ear, keeping its chip style, always shown.
        layout.pin(key, pin->side, std::nullopt, EarRule::Always);
    } else if (const auto* size = std::get_if<ArrangeAction::Size>(&action.value)) {
        const std::string key = panelKey(card);
        for (PanelItem& item : layout.panel) {
            if (item.key != key) continue;
            item.size = size->size;
            break;
        }
    } else if (std::holds_alternative<ArrangeAction::Unpin>(action.value)) {
        layout.unpin(arrangeKey(card));
        layout.unpin(card.source.id);
    } else {
        layout.removeFromPanel(panelKey(card));
    }
    replaceLayout(std::move(layout));
}

VeskPlacement Shell::placement(const Vesk& card) const {
    const NotchLayout& layout = m_services.layouts.layout();
    VeskPlacement result;
    auto ear = layout.earItem(arrangeKey(card));
    if (!ear) ear = layout.earItem(card.source.id);
    if (ear) result.ear = ear->side;
    const std::string key = panelKey(card);
    for (const PanelItem& item : layout.panel) {
        if (item.key != key) continue;
        result.size = item.size;
        break;
    }
    return result;
}

void Shell::mute(const VeskSource& source) {
    std::set<std::string> muted = m_services.store.mutedSources();
    muted.insert(muteKey(source));
    m_services.store.setMutedSources(muted);
    saveMutedSources();
}

void Shell::saveMutedSources() {
    const auto& muted = m_services.store.mutedSources();  // a std::set: ascending already
    m_services.defaults.set(kMutedSourcesKey, std::vector<std::string>(muted.begin(), muted.end()));
}

void Shell::explain(const Vesk& card) {
    collapseNotches();
    const VeskSource& source = card.source;
    std::string origin;
    if (source.id == kWebhookSourceID)
        origin = "a webhook: something on this computer sent it to Nimbril’s local address";
    else if (source.id == kOwnSourceID)
        origin = "Nimbril itself";
    else if (m_services.builtins.isBuiltin(source.id))
        origin = "the built-in " + source.title + " vesk";
    else
        origin = "the " + source.title + " extension";

    std::string text = "“" + card.payload.title + "” comes from " + origin + ".";
    if (const InstalledExtension* extension = m_services.extensions.installed(source.id))
        if (const auto interval = extension->manifest.intervalSeconds())
            text += " It refreshes every " + Formatting::duration(*interval, Formatting::Density::regular) + ".";
    const double age = m_services.clock.now() - card.receivedAt;
    const std::string updated =
        age < kJustNowSeconds ? "just now" : Formatting::duration(age, Formatting::Density::compact) + " ago";
    text += " It’s showing because its state is " + std::string(spokenStateWord(card.state())) + ", last updated " +
            updated + ".";

    ShellAlert alert{"From " + source.title, text, {"OK", source.title + " Settings…"}};
    if (source.id != kOwnSourceID) alert.buttons.push_back("Mute " + source.title);
    const std::size_t answer = m_services.alerts.present(alert);
    if (answer == 1)
        showSettings(source.id);
    else if (answer == 2 && alert.buttons.size() > 2)
        mute(source);
}

}  // namespace nimbril
