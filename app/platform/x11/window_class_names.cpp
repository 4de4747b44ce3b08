#include "app/platform/x11/window_class_names.h"

#include "app/platform/background_work.h"
#include "app/platform/x11/window_class_name.h"

namespace nimbril {

WindowClassNames::WindowClassNames(std::vector<std::filesystem::path> dataFolders, BackgroundWork& background)
    : m_dataFolders(std::move(dataFolders)),
      m_background(background),
      m_self(std::make_shared<WindowClassNames*>(this)) {}

WindowClassNames::~WindowClassNames() { *m_self = nullptr; }

void WindowClassNames::name(const std::string& windowClass, Named named) {
    Stamps now = stamps();
    if (now != m_stamps || m_names.size() >= kMaxKept) {
        m_names.clear();
        m_stamps = std::move(now);
        ++m_generation;
    }
    if (const auto kept = m_names.find(windowClass); kept != m_names.end()) {
        named(kept->second);
        return;
    }
    // A lookup begun before the folders changed may have read the old entries: it is not joined.
    if (const auto running = m_lookups.find(windowClass);
        running != m_lookups.end() && running->second->generation == m_generation) {
        running->second->waiting.push_back(std::move(named));
        return;
    }
    auto lookup = std::make_shared<Lookup>(Lookup{m_generation, {}});
    lookup->waiting.push_back(std::move(named));
    m_lookups.insert_or_assign(windowClass, lookup);
    m_background.run([self = std::weak_ptr<WindowClassNames*>(m_self), windowClass, lookup,
                      folders = m_dataFolders]() -> BackgroundWork::FollowUp {
        std::optional<std::string> name = appNameOfClass(windowClass, folders);
        return [self, windowClass, lookup, name = std::move(name)]() mutable {
            const auto names = self.lock();
            if (names && *names) (*names)->lookedUp(windowClass, lookup, std::move(name));
        };
    });
}

void WindowClassNames::lookedUp(const std::string& windowClass, const std::shared_ptr<Lookup>& lookup,
                                std::optional<std::string> name) {
    if (const auto running = m_lookups.find(windowClass); running != m_lookups.end() && running->second == lookup)
        m_lookups.erase(running);
    if (lookup->generation == m_generation && m_names.size() < kMaxKept) m_names.insert_or_assign(windowClass, name);
    const std::vector<Named> waiting = std::move(lookup->waiting);
    const std::shared_ptr<WindowClassNames*> self = m_self;
    for (const Named& named : waiting) {
        named(name);
        if (!*self) return;  // a waiter ended this object
    }
}

WindowClassNames::Stamps WindowClassNames::stamps() const {
    Stamps stamps;
    stamps.reserve(m_dataFolders.size());
    for (const auto& folder : m_dataFolders) {
        std::error_code error;
        const auto time = std::filesystem::last_write_time(folder / "applications", error);
        stamps.push_back(error ? std::nullopt : std::optional(time));
    }
    return stamps;
}

}  // namespace nimbril
