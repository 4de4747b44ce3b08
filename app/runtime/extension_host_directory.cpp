#include "app/runtime/extension_host.h"

#include "app/platform/defaults/defaults_store.h"
#include "app/runtime/extension_package_files.h"
#include "app/system/support_paths.h"

namespace nimbril {
namespace {

std::string folderName(const std::filesystem::path& folder) {
    std::filesystem::path normal = folder.lexically_normal();
    if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
    return normal.filename().string();
}

ExtensionDirectoryError directoryError(std::string message) { return ExtensionDirectoryError{std::move(message)}; }

}  // namespace

void ExtensionHost::setEnabled(bool enabled, const std::string& id) {
    m_services.enabledFlags->set(id, enabled);
    if (!updateExtension(id, [enabled](InstalledExtension& e) { e.isEnabled = enabled; })) return;
    if (enabled) {
        // Hook events wait for the load from now on, not only once it has been sent.
        m_loadWaits.expect(id);
        const std::weak_ptr<int> run = m_run;
        m_services.scheduler.schedule(0, [this, run, id] {
            if (!run.expired()) loadExtension(id);
        });
        return;
    }
    unloadExtension(id);
    updateExtension(id, [](InstalledExtension& e) { e.status = InstalledExtension::Disabled{}; });
    m_loadWaits.ended(id);
}

void ExtensionHost::runNow(const std::string& id) {
    const std::weak_ptr<int> run = m_run;
    m_services.scheduler.schedule(0, [this, run, id] {
        if (!run.expired()) runExtension(id, RuntimeMessages::ExtensionTrigger::manual);
    });
}

void ExtensionHost::runExtension(const std::string& id, RuntimeMessages::ExtensionTrigger trigger,
                                 std::function<void(std::optional<double>)> done) {
    auto refuse = [&done] {
        if (done) done(std::nullopt);
    };
    if (m_runningExtensionIDs.contains(id) || !m_runtime || !m_isRuntimeReady) return refuse();
    const InstalledExtension* extension = find(id);
    if (!extension || !extension->isEnabled ||
        std::holds_alternative<InstalledExtension::NeedsSetup>(extension->status))
        return refuse();

    m_runningExtensionIDs.insert(id);
    updateExtension(id, [](InstalledExtension& e) { e.status = InstalledExtension::Running{}; });
    const std::weak_ptr<int> run = m_run;
    RuntimeMessages::ExtensionRunParams params{id, trigger};
    RuntimeMessages::send(*m_runtime, params, [this, run, id, done = std::move(done)](const RuntimeResult& result) {
        if (run.expired()) return;
        std::optional<double> nextRunAfter;
        std::optional<std::string> failure;
        if (!result.ok()) {
            failure = result.error().description();
        } else if (auto read = RuntimeMessages::ExtensionRunResult::read(*result); !read.ok()) {
            failure = RuntimeProcessError::undecodable(read.error().message).description();
        } else {
            nextRunAfter = read->nextRunAfter;
        }
        const double now = m_services.clock.now();
        updateExtension(id, [&](InstalledExtension& e) {
            if (failure) {
                e.status = InstalledExtension::Crashed{*failure};
                e.lastError = failure;
                return;
            }
            e.lastRunAt = now;
            e.lastError.reset();
            if (std::holds_alternative<InstalledExtension::Running>(e.status)) e.status = InstalledExtension::Idle{};
        });
        m_scheduler.runFinished(id, nextRunAfter);
        m_runningExtensionIDs.erase(id);
        if (done) done(nextRunAfter);
    });
}

void ExtensionHost::revealInFiles(const std::string& id) {
    const InstalledExtension* extension = find(id);
    if (extension && m_services.reveal) m_services.reveal(extension->directory);
}

Result<void, ExtensionDirectoryError> ExtensionHost::install(const std::filesystem::path& folder) {
    if (auto problem = ExtensionRegistry::installProblem(folder)) return directoryError(*problem);
    const std::string name = folderName(folder);
    std::optional<ExtensionManifest> manifest;
    if (auto packageJson = ExtensionRegistry::readPackageFile(folder / "package.json"); packageJson.ok())
        manifest = ExtensionRegistry::parseManifest(packageJson.value());
    if (!manifest) return directoryError("“" + name + "” has no usable manifest.");

    std::vector<std::filesystem::path> userCopies;
    for (const InstalledExtension& extension : m_extensions) {
        if (extension.id() != manifest->id || extension.origin != InstalledExtension::Origin::user) continue;
        if (extension.isDevelopment)
            return directoryError("“" + manifest->title +
                                  "” is linked in by veskkit dev. Stop that (or remove the link) before installing "
                                  "a copy.");
        userCopies.push_back(extension.directory);
    }
    const SupportPaths::EnsuredRoot folders = SupportPaths::ensureDirectoriesExist(m_services.supportRoot);
    if (!folders.ok()) return directoryError(folders.error().message());

    const std::filesystem::path destination = m_services.supportRoot / "Extensions" / manifest->id;
    if (ExtensionPackageFiles::samePlace(destination, folder)) return {};
    // The new copy is in place before an old copy elsewhere goes, so a failure loses nothing.
    if (auto copied = ExtensionPackageFiles::installCopy(folder, destination); !copied.ok()) return copied.error();
    for (const std::filesystem::path& copy : userCopies) {
        if (ExtensionPackageFiles::samePlace(copy, folder) || ExtensionPackageFiles::samePlace(copy, destination))
            continue;
        if (auto removed = ExtensionPackageFiles::removePackage(copy); !removed.ok()) return removed.error();
    }
    return {};
}

Result<void, ExtensionDirectoryError> ExtensionHost::uninstall(const std::string& id) {
    const InstalledExtension* extension = find(id);
    if (!extension) return {};
    if (extension->origin != InstalledExtension::Origin::user)
        return directoryError("Bundled extensions can’t be uninstalled.");
    const std::filesystem::path directory = extension->directory;
    std::vector<std::pair<std::string, OAuthProvider>> signIns;
    if (extension->manifest.oauth) signIns.assign(extension->manifest.oauth->begin(), extension->manifest.oauth->end());
    unloadExtension(id);
    if (auto removed = ExtensionPackageFiles::removePackage(directory); !removed.ok()) return removed.error();
    signOutOneAfterAnother(m_oauth, id, std::move(signIns), 0);
    return {};
}

// The uninstalled extension's sign-ins go, one after the other; the broker is kept alive by
// the chain itself, so a host that goes meanwhile does not cut it short.
void ExtensionHost::signOutOneAfterAnother(std::shared_ptr<OAuthBroker> broker, std::string id,
                                           std::vector<std::pair<std::string, OAuthProvider>> signIns,
                                           std::size_t next) {
    if (!broker || next >= signIns.size()) return;
    // Copies: the chain's list moves on with the next step, which may run inside this call.
    const std::string provider = signIns[next].first;
    const OAuthProvider config = signIns[next].second;
    OAuthBroker& signingOut = *broker;
    signingOut.disconnect(id, provider, config, std::nullopt,
                          [broker = std::move(broker), id, signIns = std::move(signIns), next]() mutable {
                              signOutOneAfterAnother(std::move(broker), std::move(id), std::move(signIns), next + 1);
                          });
}

}  // namespace nimbril
