#include "app/runtime/extension_host.h"

#include "app/model/store/vesk_store.h"
#include "app/platform/defaults/defaults_store.h"
#include "app/platform/secrets/secret_storing.h"
#include "app/runtime/extension_file_watcher.h"
#include "app/runtime/extension_manifest_json.h"
#include "app/runtime/title_order.h"
#include "app/system/preferences_store.h"

#include <algorithm>

namespace nimbril {
namespace {

using Discovered = ExtensionRegistry::DiscoveredExtension;

const std::vector<PreferenceDefinition>& definitionsOf(const ExtensionManifest& manifest) {
    static const std::vector<PreferenceDefinition> none;
    return manifest.preferences ? *manifest.preferences : none;
}

const PreferenceDefinition* definitionNamed(const ExtensionManifest& manifest, std::string_view name) {
    for (const PreferenceDefinition& definition : definitionsOf(manifest))
        if (definition.name == name) return &definition;
    return nullptr;
}

// The option values as the runtime takes them: bare JSON values by option name.
std::map<std::string, JSONValue> runtimeValues(const std::map<std::string, PreferenceValue>& values) {
    std::map<std::string, JSONValue> json;
    for (const auto& [name, value] : values) json[name] = std::visit([](const auto& v) { return JSONValue(v); }, value);
    return json;
}

JSONValue manifestJSON(const ExtensionManifest& manifest) {
    const std::string text = toJson(manifest).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return JSONValue::parse(text).value_or(JSONValue());
}

}  // namespace

std::vector<std::string> ExtensionHost::missingOptions(const std::string& id, const ExtensionManifest& manifest) const {
    return m_services.preferences->missingRequired(id, definitionsOf(manifest));
}

bool ExtensionHost::isEnabledByDefault(const Discovered& found, const std::vector<std::string>& missing) const {
    if (auto stored = m_services.enabledFlags->boolValue(found.manifest.id)) return *stored;
    return found.origin == InstalledExtension::Origin::user || missing.empty();
}

void ExtensionHost::applyDiscovery(const std::vector<Discovered>& discovered) {
    std::map<std::string, const InstalledExtension*> current;
    for (const InstalledExtension& extension : m_extensions) current.emplace(extension.id(), &extension);

    std::map<std::string, std::filesystem::path> mainPaths;
    std::map<std::string, double> modifiedAt;
    std::vector<InstalledExtension> list;
    std::vector<std::string> toLoad;
    std::set<std::string> discoveredIDs;
    std::vector<std::string> toolOnlyToUnload;

    for (const Discovered& found : discovered) {
        const std::string& id = found.manifest.id;
        discoveredIDs.insert(id);
        mainPaths[id] = found.mainPath;
        if (found.mainPathModifiedAt) modifiedAt[id] = *found.mainPathModifiedAt;

        bool scriptChanged = false;
        if (found.mainPathModifiedAt) {
            auto previous = m_mainPathModifiedAt.find(id);
            scriptChanged = previous == m_mainPathModifiedAt.end() || previous->second != *found.mainPathModifiedAt;
        }
        const std::vector<std::string> missing = missingOptions(id, found.manifest);
        auto listed = current.find(id);
        const bool isNew = listed == current.end();
        const bool enabled = isNew ? isEnabledByDefault(found, missing) : listed->second->isEnabled;

        InstalledExtension record;
        if (!isNew) record = *listed->second;
        const bool packageChanged =
            !isNew && (record.manifest != found.manifest || record.directory != found.directory);
        record.manifest = found.manifest;
        record.directory = found.directory;
        record.origin = found.origin;
        record.isDevelopment = found.isDevelopment;
        record.isEnabled = enabled;
        if (!missing.empty())
            record.status = InstalledExtension::NeedsSetup{missing};
        else if (std::holds_alternative<InstalledExtension::NeedsSetup>(record.status))
            record.status = InstalledExtension::Disabled{};
        list.push_back(std::move(record));

        if (enabled && missing.empty() && m_isRuntimeReady && (isNew || packageChanged || scriptChanged))
            toLoad.push_back(id);
        m_declaredTools[id] = found.tools;
        if (packageChanged || scriptChanged) {
            m_reportedTools.erase(id);
            if (!enabled && m_toolOnlyLoaded.contains(id)) toolOnlyToUnload.push_back(id);
        }
    }
    for (const std::string& id : toolOnlyToUnload) unloadExtension(id);
    for (const auto& [id, extension] : current) {
        if (discoveredIDs.contains(id)) continue;
        unloadExtension(id);
        m_declaredTools.erase(id);
        m_reportedTools.erase(id);
    }
    m_mainPaths = std::move(mainPaths);
    m_mainPathModifiedAt = std::move(modifiedAt);

    // Stable: equal titles keep the registry's order, which is by id.
    std::stable_sort(list.begin(), list.end(), [this](const InstalledExtension& a, const InstalledExtension& b) {
        return (*m_titleOrder)(a.manifest.title, b.manifest.title);
    });
    setExtensions(std::move(list));
    publishTools();

    const std::weak_ptr<int> run = m_run;
    for (const std::string& id : toLoad)
        m_services.scheduler.schedule(0, [this, run, id] {
            if (!run.expired()) loadExtension(id);
        });
}

void ExtensionHost::loadExtension(const std::string& id, std::function<void()> done) {
    auto finish = [this, &id, &done] {
        m_loadWaits.ended(id);
        if (done) done();
    };
    const InstalledExtension* extension = find(id);
    if (!m_runtime || !m_isRuntimeReady || !extension || !extension->isEnabled) return finish();
    const ExtensionManifest manifest = extension->manifest;
    const std::vector<std::string> missing = missingOptions(id, manifest);
    if (!missing.empty()) {
        updateExtension(id, [&](InstalledExtension& e) { e.status = InstalledExtension::NeedsSetup{missing}; });
        return finish();
    }
    auto mainPath = m_mainPaths.find(id);
    if (mainPath == m_mainPaths.end()) return finish();
    updateExtension(id, [](InstalledExtension& e) { e.status = InstalledExtension::Loading{}; });
    m_loadWaits.expect(id);

    const std::weak_ptr<int> run = m_run;
    RuntimeMessages::send(*m_runtime, loadParams(id, mainPath->second, manifest),
                          [this, run, id, manifest, done](const RuntimeResult& result) {
                              if (run.expired()) return;
                              if (!result.ok()) {
                                  const std::string text = result.error().description();
                                  updateExtension(id, [&](InstalledExtension& e) {
                                      e.status = InstalledExtension::Crashed{text};
                                      e.lastError = text;
                                  });
                                  m_loadWaits.ended(id);
                                  if (done) done();
                                  return;
                              }
                              m_toolOnlyLoaded.erase(id);
                              updateExtension(id, [](InstalledExtension& e) {
                                  e.status = InstalledExtension::Idle{};
                                  e.lastError.reset();
                              });
                              m_loadWaits.ended(id);
                              if (auto interval = manifest.intervalSeconds())
                                  m_scheduler.schedule(id, *interval);
                              else
                                  m_scheduler.unschedule(id);
                              startFileWatcher(id, manifest);
                              runExtension(id, RuntimeMessages::ExtensionTrigger::launch,
                                           [done](std::optional<double>) {
                                               if (done) done();
                                           });
                          });
}

RuntimeMessages::ExtensionLoadParams ExtensionHost::loadParams(const std::string& id,
                                                               const std::filesystem::path& mainPath,
                                                               const ExtensionManifest& manifest) const {
    RuntimeMessages::ExtensionLoadParams params;
    params.id = id;
    params.path = mainPath.string();
    params.manifest = manifestJSON(manifest);
    params.preferences = runtimeValues(m_services.preferences->resolvedValues(id, definitionsOf(manifest)));
    return params;
}

void ExtensionHost::loadOneAfterAnother(std::vector<std::string> ids, std::size_t next) {
    if (next >= ids.size()) return;
    const std::weak_ptr<int> run = m_run;
    const std::string id = ids[next];
    loadExtension(id, [this, run, ids = std::move(ids), next]() mutable {
        if (!run.expired()) loadOneAfterAnother(std::move(ids), next + 1);
    });
}

void ExtensionHost::unloadExtension(const std::string& id) {
    m_scheduler.unschedule(id);
    m_fileWatchers.erase(id);
    m_runningExtensionIDs.erase(id);
    m_toolOnlyLoaded.erase(id);
    if (m_runtime && m_isRuntimeReady)
        RuntimeMessages::send(*m_runtime, RuntimeMessages::ExtensionUnloadParams{id}, [](const RuntimeResult&) {});
    m_store.removeAll(id);
}

void ExtensionHost::reload(const std::string& id) {
    const InstalledExtension* extension = find(id);
    if (!extension || !extension->isEnabled) return;
    const std::weak_ptr<int> run = m_run;
    m_services.scheduler.schedule(0, [this, run, id] {
        if (!run.expired()) loadExtension(id);
    });
}

void ExtensionHost::applyNeedsSetup(const std::string& id, const std::vector<PreferenceDefinition>& definitions) {
    const std::vector<std::string> missing = m_services.preferences->missingRequired(id, definitions);
    updateExtension(id, [&](InstalledExtension& e) {
        if (!missing.empty())
            e.status = InstalledExtension::NeedsSetup{missing};
        else if (std::holds_alternative<InstalledExtension::NeedsSetup>(e.status))
            e.status = InstalledExtension::Disabled{};
    });
}

void ExtensionHost::startFileWatcher(const std::string& id, const ExtensionManifest& manifest) {
    m_fileWatchers.erase(id);
    if (!manifest.triggers || !manifest.triggers->watch || manifest.triggers->watch->empty()) return;
    auto watcher = std::make_unique<ExtensionFileWatcher>(*manifest.triggers->watch, m_services.folderWatchers);
    // The watcher is the host's and stops when dropped.
    watcher->onChange = [this, id](const std::vector<std::string>& folders) { sendFileEvent(id, folders); };
    watcher->start();
    m_fileWatchers[id] = std::move(watcher);
}

void ExtensionHost::sendFileEvent(const std::string& id, const std::vector<std::string>& paths) {
    // Dropped, not queued, while no runtime can take it.
    if (!m_runtime || !m_isRuntimeReady) return;
    RuntimeMessages::send(*m_runtime, RuntimeMessages::ExtensionEventParams::file(id, paths),
                          [](const RuntimeResult&) {});
}

std::optional<PreferenceValue> ExtensionHost::preferenceValue(std::string_view name, std::string_view ownerID) const {
    const InstalledExtension* extension = find(std::string(ownerID));
    if (!extension) return std::nullopt;
    return m_services.preferences->value(name, ownerID, definitionNamed(extension->manifest, name));
}

void ExtensionHost::setPreference(const std::optional<PreferenceValue>& value, std::string_view name,
                                  std::string_view ownerID) {
    const std::string id(ownerID);
    const InstalledExtension* extension = find(id);
    if (!extension) return;
    const ExtensionManifest manifest = extension->manifest;
    m_services.preferences->setValue(value, name, id, definitionNamed(manifest, name));
    applyNeedsSetup(id, definitionsOf(manifest));
    if (!find(id)->isEnabled) return;
    const std::weak_ptr<int> run = m_run;
    m_services.scheduler.schedule(0, [this, run, id] {
        if (run.expired()) return;
        loadExtension(id, [this, run, id] {
            if (!run.expired()) runExtension(id, RuntimeMessages::ExtensionTrigger::preferences);
        });
    });
}

bool ExtensionHost::hasSecret(std::string_view name, std::string_view ownerID) const {
    return m_services.secrets && m_services.secrets->exists(name, ownerID);
}

}  // namespace nimbril
