#include "app/settings/support/settings_gallery_scenarios.h"

namespace nimbril {

const std::array<SettingsGalleryScenario, 23>& settingsGalleryScenarios() {
    using P = SettingsPane;
    static const std::array<SettingsGalleryScenario, 23> scenarios{{
        {"settings-01-general", 860, 840, P::general},
        {"settings-02-extensions", 860, 840, P::extensions},
        {"settings-03-extensions-empty", 860, 840, P::extensions},
        {"settings-02b-extensions-needs-setup", 860, 840, P::extensions},
        {"settings-02c-extensions-crashed", 860, 840, P::extensions},
        {"settings-02d-extensions-accounts", 860, 840, P::extensions},
        {"settings-02f-extensions-who-sees-what", 860, 840, P::extensions},
        {"settings-02g-extensions-stocks-watchlist", 860, 840, P::extensions},
        {"settings-02e-extensions-browse", 760, 500, std::nullopt},
        {"settings-04-agents", 860, 840, P::agents},
        {"settings-04b-agents-awaiting-event", 860, 840, P::agents},
        {"settings-06-webhooks", 860, 840, P::webhooks},
        {"settings-06c-command-line-linked", 860, 840, P::webhooks},
        {"settings-06d-command-line-taken", 860, 840, P::webhooks},
        {"settings-06b-feedback", 860, 840, P::feedback},
        {"settings-07-about", 860, 840, P::about},
        {"settings-07b-about-updates", 860, 840, P::about},
        {"settings-08-connect-review-diff", 520, 460, std::nullopt},
        {"settings-08b-connect-review-fallback", 520, 460, std::nullopt},
        {"settings-08c-questions-review", 520, 460, std::nullopt},
        {"settings-10-pip-look", 640, 820, std::nullopt},
        {"settings-09-custom-vesk-editor", 460, 620, std::nullopt},
        {"settings-11-install-review-access", 440, 560, std::nullopt},
    }};
    return scenarios;
}

}  // namespace nimbril
