#include "app/settings/support/extension_install_flow.h"

#include "app/layout/layout_store.h"
#include "app/platform/background_work.h"
#include "app/runtime/extension_directory.h"
#include "app/runtime/extension_installer.h"
#include "app/settings/support/settings_selection.h"

namespace nimbril {

ExtensionInstallFlow::ExtensionInstallFlow(Services services, SettingsSelection* selection)
    : m_services(std::move(services)), m_selection(selection) {}

ExtensionInstallFlow::~ExtensionInstallFlow() {
    *m_alive = false;
    if (m_review) ExtensionInstaller::discard(*m_review);
}

void ExtensionInstallFlow::takePending() {
    if (!m_selection || !m_selection->pendingInstall()) return;
    const std::filesystem::path package = *m_selection->pendingInstall();
    m_selection->setPendingInstall(std::nullopt);
    std::vector<InstalledExtension> installed = m_services.extensions.extensions();
    std::filesystem::path temporary =
        m_services.temporaryFolder.empty() ? systemTemporaryFolder() : m_services.temporaryFolder;
    const bool downloaded = m_downloads.erase(package) > 0;
    ++m_reviewing;
    onChanged();
    using Outcome = Result<ExtensionInstallReview, ExtensionInstallFailure>;
    auto work = [this, alive = std::weak_ptr<bool>(m_alive), package, installed = std::move(installed),
                 archives = &m_services.archives, temporary = std::move(temporary),
                 downloaded]() -> BackgroundWork::FollowUp {
        auto outcome = std::make_shared<Outcome>(ExtensionInstaller::review(package, installed, archives, temporary));
        if (downloaded) {
            // The review unpacked what it needs; a failed one has nothing more to read from it.
            std::error_code ignored;
            std::filesystem::remove(package, ignored);
            std::filesystem::remove(package.parent_path(), ignored);
        }
        return [this, alive, outcome] {
            const auto flow = alive.lock();
            if (!flow || !*flow) {
                if (outcome->ok()) ExtensionInstaller::discard(outcome->value());
                return;
            }
            --m_reviewing;
            if (outcome->ok())
                showReview(std::move(outcome->value()));
            else
                m_error = outcome->error().description();
            onChanged();
        };
    };
    m_services.work.run(std::move(work));
}

void ExtensionInstallFlow::showReview(ExtensionInstallReview review) {
    if (m_review && m_review->staging != review.staging) ExtensionInstaller::discard(*m_review);
    m_review = std::move(review);
}

void ExtensionInstallFlow::install() {
    if (!m_review) return;
    const ExtensionInstallReview& review = *m_review;
    const std::string id = review.manifest.id;
    Result<void, ExtensionDirectoryError> installed = m_services.extensions.install(review.directory);
    if (!installed.ok()) {
        m_error = installed.error().description();
    } else {
        // An update keeps the placement the person gave it.
        if (!review.replaces && m_services.layouts) {
            LayoutStore& layouts = *m_services.layouts;
            NotchLayout layout = layouts.layout();
            if (!layout.placedKeys().contains(id)) {
                layout.addToPanel(id);
                layouts.replace(std::move(layout));
            }
        }
        if (m_selection) m_selection->setExtensionID(id);
    }
    closeReview();
}

void ExtensionInstallFlow::cancel() { closeReview(); }

void ExtensionInstallFlow::closeReview() {
    if (!m_review) return;
    ExtensionInstaller::discard(*m_review);
    m_review.reset();
    onChanged();
}

void ExtensionInstallFlow::dismissError() {
    if (!m_error) return;
    m_error.reset();
    onChanged();
}

}  // namespace nimbril
