#include "app/model/store/vesk_store.h"
#include "app/platform/clock.h"
#include "app/shell/shell.h"
#include "app/shell/shell_notches.h"
#include "app/shell/whats_new.h"

namespace nimbril {

void Shell::showWhatsNew(const std::string& version, const std::optional<std::string>& changelog) {
    if (version.empty()) return;
    if (!WhatsNew::updatedFrom(version, m_services.defaults)) return;
    if (auto card = WhatsNew::vesk(version, changelog, m_services.clock.now()))
        m_services.store.receive(VeskUpdate{std::move(*card)}, VeskSource{WhatsNew::kSourceID, "Nimbril",
                                                                          std::string(WhatsNew::kIcon), std::nullopt});
    const std::weak_ptr<Shell> weak = weak_from_this();
    std::optional<std::string> detail;
    if (changelog) detail = "What’s new is at the end of the panel";
    m_services.scheduler.schedule(kWhatsNewHintDelay, [weak, version, detail] {
        auto shell = weak.lock();
        if (shell && shell->m_notches) shell->m_notches->showHint("Updated to Nimbril " + version, detail);
    });
}

}  // namespace nimbril
