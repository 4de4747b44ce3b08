// What one concern asks of another made after it, connected by the root that owns both.
#include "app/app/app_root.h"

#include <unicode/calendar.h>  // the store holds its calendar by unique_ptr

#include "app/app/data_assembly.h"
#include "app/app/extensions_assembly.h"
#include "app/app/lifecycle_assembly.h"
#include "app/app/settings_assembly.h"
#include "app/app/shell_assembly.h"
#include "app/app/sources_assembly.h"
#include "app/app/tools_assembly.h"
#include "app/notch/notch_coordinator.h"
#include "app/runtime/extension_host.h"
#include "app/shell/alert_presenter.h"
#include "app/shell/shell.h"
#include "app/shell/sound_player.h"
#include "app/sources/source_host.h"
#include "app/system/app_settings_object.h"
#include "app/tools/tool_registry.h"

namespace nimbril {

void AppRoot::connect() {
    // What the sources ask of the notches, which are made later (and only on a desktop), and of
    // the shell.
    SourceHost& sources = *m_sources->host;
    sources.onOpenTool = [this](const std::string& tool, const ToolInput& input) {
        if (NotchCoordinator* coordinator = notches())
            coordinator->withActiveController(
                [&tool, &input](NotchWindowController& notch) { notch.openTool(tool, input); });
    };
    sources.onCloseNotch = [this] {
        if (NotchCoordinator* coordinator = notches()) coordinator->collapseAll();
    };
    sources.onMakeWayForSystemPrompt = [this] {
        if (NotchCoordinator* coordinator = notches()) coordinator->makeWayForSystemPrompt();
    };
    sources.onOpenSettings = [weak = std::weak_ptr<Shell>(m_shell->shell)](const std::string& sourceID) {
        if (auto shown = weak.lock()) shown->showSettings(sourceID);
    };

    // An extension's notification: one titled with the application's name says its body alone;
    // a run without a notch says it in an alert instead.
    ExtensionHost& extensions = *m_extensions->host;
    extensions.onNotify = [this, &alerts = m_settings->alertPresenter()](const std::string& title,
                                                                         const std::optional<std::string>& body) {
        const bool bodyAlone = title == "Nimbril" && body;
        const std::string text = bodyAlone ? *body : title;
        const std::optional<std::string> detail = bodyAlone ? std::nullopt : body;
        if (NotchCoordinator* coordinator = notches())
            coordinator->showHint(text, detail);
        else
            alerts.present(ShellAlert{text, detail.value_or(""), {"OK"}});
    };
    updater().onShowHint = [this](const std::string& text, const std::optional<std::string>& detail) {
        if (NotchCoordinator* coordinator = notches()) coordinator->showHint(text, detail);
    };
    extensions.onToolsChange = [&tools = *m_tools->registry](const std::vector<ExtensionTool>& extensionTools) {
        std::vector<std::shared_ptr<NotchTool>> runnable;
        for (const ExtensionTool& tool : extensionTools) runnable.push_back(std::make_shared<ExtensionTool>(tool));
        tools.setExtensionTools(std::move(runnable));
    };

    // Settings changes the store, the hot keys and the sounds follow.
    AppSettingsObject* settings = m_data->settings.get();
    const auto pushStore = [this] { m_data->pushSettingsToStore(); };
    QObject::connect(settings, &AppSettingsObject::peekEnabledChanged, settings, pushStore);
    QObject::connect(settings, &AppSettingsObject::workingHoursChanged, settings, pushStore);
    QObject::connect(settings, &AppSettingsObject::attentionReminderMinutesChanged, settings, pushStore);
    // Every change of a hot key brings all three in line again, once the run has started.
    const auto reregister = [this] {
        if (m_started) registerHotKeys();
    };
    QObject::connect(settings, &AppSettingsObject::toggleHotKeyChanged, settings, reregister);
    QObject::connect(settings, &AppSettingsObject::hideHotKeyChanged, settings, reregister);
    QObject::connect(settings, &AppSettingsObject::quickAddHotKeyChanged, settings, reregister);
    QObject::connect(settings, &AppSettingsObject::soundsEnabledChanged, settings,
                     [this] { m_settings->soundPlayer().setEnabled(m_data->settings->settings().soundsEnabled()); });
}

}  // namespace nimbril
