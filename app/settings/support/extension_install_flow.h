#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/runtime/extension_install_review.h"

namespace nimbril {

class BackgroundWork;
class ExtensionDirectory;
class LayoutStore;
class SettingsSelection;
class ZipUnpacker;

// How the Vesks pane gets a new extension: it takes the package waiting in the selection, reviews
// it off the main thread, holds the review for the sheet, and installs, places and selects on
// confirmation; every failure ends in one error sentence for the alert. Main thread only.
class ExtensionInstallFlow {
public:
    struct Services {
        ExtensionDirectory& extensions;
        // Where a new extension is placed; without it, nowhere.
        std::optional<std::reference_wrapper<LayoutStore>> layouts;
        // Where a package is reviewed, off the main thread.
        BackgroundWork& work;
        // Where archives are unpacked for their review; empty for the system's.
        std::filesystem::path temporaryFolder;
        // What unpacks them (folders are reviewed without it).
        const ZipUnpacker& archives;
    };

    static constexpr std::string_view kErrorTitle = "Couldn’t Install Extension";

    ExtensionInstallFlow(Services services, SettingsSelection* selection);
    ~ExtensionInstallFlow();
    ExtensionInstallFlow(const ExtensionInstallFlow&) = delete;
    ExtensionInstallFlow& operator=(const ExtensionInstallFlow&) = delete;

    // Takes the package waiting in the selection, if any, and starts its review; a finished
    // review replaces the one shown.
    void takePending();
    // The sheet's confirm button: installs the review's folder; a new, unplaced extension goes
    // at the end of the panel; the selection asks for the extension. The review is discarded
    // in every case.
    void install();
    // The sheet's Cancel: throws the review's staging away.
    void cancel();
    void dismissError();
    // A package downloaded for its review: once reviewed, the file and its folder, when that
    // is left empty, are removed.
    void removeAfterReview(const std::filesystem::path& package) { m_downloads.insert(package); }

    const std::optional<ExtensionInstallReview>& review() const { return m_review; }
    const std::optional<std::string>& error() const { return m_error; }
    bool isReviewing() const { return m_reviewing > 0; }

    // Runs after `review`, `error` or `isReviewing` changed.
    std::function<void()> onChanged = [] {};

private:
    void showReview(ExtensionInstallReview review);
    void closeReview();

    Services m_services;
    SettingsSelection* m_selection;
    std::optional<ExtensionInstallReview> m_review;
    std::optional<std::string> m_error;
    int m_reviewing = 0;
    std::set<std::filesystem::path> m_downloads;
    // Cleared when the flow goes, so that a late review only throws its staging away.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace nimbril
