#include "app/shell/shell.h"

#include "app/layout/layout_store.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/notch_ports.h"
#include "app/render/components/link_opener.h"
#include "app/shell/settings_window.h"
#include "app/shell/shell_notches.h"

namespace nimbril {
namespace {

// A callback that reaches the shell only while it lives, else answers `empty`.
template <typename Result, typename... Args, typename Body>
std::function<Result(Args...)> weakly(const std::weak_ptr<Shell>& weak, Result empty, Body body) {
    return [weak, empty, body](Args... args) -> Result {
        if (auto shell = weak.lock()) return body(*shell, args...);
        return empty;
    };
}

template <typename... Args, typename Body>
std::function<void(Args...)> weaklyDo(const std::weak_ptr<Shell>& weak, Body body) {
    return [weak, body](Args... args) {
        if (auto shell = weak.lock()) body(*shell, args...);
    };
}

}  // namespace

Shell::Shell(Services services) : m_services(std::move(services)), m_peekPass(m_services.scheduler) {}

Shell::~Shell() = default;

VeskInteractions Shell::makeInteractions() {
    const std::weak_ptr<Shell> weak = weak_from_this();
    using Text = const std::optional<std::string>&;
    VeskInteractions record;
    record.perform = weaklyDo<const Vesk&, const VeskAction&, Text>(
        weak,
        [](Shell& shell, const Vesk& card, const VeskAction& action, Text text) { shell.perform(card, action, text); });
    record.open = weaklyDo<const Vesk&>(weak, [](Shell& shell, const Vesk& card) { shell.open(card); });
    record.openURL = weaklyDo<const std::string&>(
        weak, [](Shell& shell, const std::string& url) { shell.m_services.links.openURL(url); });
    record.acknowledge = weaklyDo<const Vesk&>(
        weak, [](Shell& shell, const Vesk& card) { shell.m_services.store.acknowledge(card.id()); });
    record.dismiss = weaklyDo<const Vesk&>(weak, [](Shell& shell, const Vesk& card) { shell.dismiss(card); });
    record.mute = weaklyDo<const VeskSource&>(weak, [](Shell& shell, const VeskSource& source) { shell.mute(source); });
    record.openSettings = weaklyDo<Text>(weak, [](Shell& shell, Text name) { shell.openSettings(name); });
    record.editLayout = weaklyDo<>(weak, [](Shell& shell) {
        if (shell.m_notches) shell.m_notches->beginEditing();
    });
    record.arrange = weaklyDo<const Vesk&, const ArrangeAction&>(
        weak, [](Shell& shell, const Vesk& card, const ArrangeAction& action) { shell.arrange(card, action); });
    record.placement = weakly<VeskPlacement, const Vesk&>(
        weak, VeskPlacement{}, [](Shell& shell, const Vesk& card) { return shell.placement(card); });
    record.explain = weaklyDo<const Vesk&>(weak, [](Shell& shell, const Vesk& card) { shell.explain(card); });
    record.suggestsOption = weakly<bool, const std::string&, const std::string&>(
        weak, false, [](Shell& shell, const std::string& sourceID, const std::string& option) {
            const auto options = shell.options(sourceID);
            return options && options->suggesters.count(option) > 0;
        });
    record.hide = weaklyDo<>(weak, [](Shell& shell) { shell.m_services.toggleHidden(); });
    record.hideShortcut = weakly<std::optional<KeyCombo>>(weak, std::optional<KeyCombo>{},
                                                          [](Shell& shell) { return shell.m_services.hideHotKey(); });
    return record;
}

void Shell::connect(NotchCatalog& catalog, NotchDirectory& directory) {
    const std::weak_ptr<Shell> weak = weak_from_this();
    using Keys = std::unordered_set<std::string>;
    catalog.needsSetup = weakly<Keys>(weak, Keys{}, [](Shell& shell) { return shell.needsSetup(); });
    catalog.describedSource = weakly<std::optional<VeskSource>, const std::string&>(
        weak, std::optional<VeskSource>{},
        [](Shell& shell, const std::string& key) { return shell.describeSource(key); });
    catalog.entries = weakly<std::vector<CatalogEntry>>(weak, std::vector<CatalogEntry>{},
                                                        [](Shell& shell) { return shell.catalog(); });
    catalog.absentSources = weakly<Keys>(weak, Keys{}, [](Shell& shell) { return shell.absentSources(); });
    catalog.sourceOptions = weakly<std::optional<SourceOptions>, const std::string&>(
        weak, std::optional<SourceOptions>{},
        [](Shell& shell, const std::string& sourceID) { return shell.options(sourceID); });
    directory.onOpenInDirectory =
        weaklyDo<const std::optional<std::string>&>(weak, [](Shell& shell, const std::optional<std::string>& entry) {
            shell.collapseNotches();
            shell.m_services.settingsWindow.show({SettingsPane::extensions, std::nullopt, std::nullopt, entry});
        });
}

void Shell::collapseNotches() {
    if (m_notches) m_notches->collapseAll();
}

}  // namespace nimbril
