#include "app/platform/tasks/lazy_reminders_backend.h"

#include "app/platform/modules/module_host.h"

namespace nimbril {
namespace {

using MakeRemindersBackend = RemindersBackend* (*)(const ModuleHost*);

}  // namespace

LazyRemindersBackend::LazyRemindersBackend(std::filesystem::path modules, EdsAvailability& dataServer)
    : m_backend(std::move(modules), "nimbril-evolution", "nimbril_make_reminders_backend",
                [](void* factory) {
                    return std::unique_ptr<RemindersBackend>(
                        reinterpret_cast<MakeRemindersBackend>(factory)(&programModuleHost()));
                }),
      m_gate(dataServer, [this] { changed(); }) {}

RemindersBackend* LazyRemindersBackend::backend() const {
    if (!m_gate.mayLoad()) return nullptr;
    RemindersBackend* loaded = m_backend.get();
    if (loaded && !m_forwarding) {
        m_forwarding = true;
        auto* self = const_cast<LazyRemindersBackend*>(this);
        m_changes = loaded->subscribe([self] { self->changed(); });
    }
    return loaded;
}

void LazyRemindersBackend::requestAccess(std::function<void(bool granted)> done) {
    if (RemindersBackend* loaded = backend()) return loaded->requestAccess(std::move(done));
    if (done) done(false);
}

std::vector<TaskList> LazyRemindersBackend::lists() const {
    if (const RemindersBackend* loaded = backend()) return loaded->lists();
    return {};
}

std::optional<TaskList> LazyRemindersBackend::defaultList() const {
    if (const RemindersBackend* loaded = backend()) return loaded->defaultList();
    return std::nullopt;
}

void LazyRemindersBackend::fetchOpen(const std::string& listID, Rows done) {
    if (RemindersBackend* loaded = backend()) return loaded->fetchOpen(listID, std::move(done));
    if (done) done({});
}

void LazyRemindersBackend::fetchCompleted(const std::string& listID, double since, Rows done) {
    if (RemindersBackend* loaded = backend()) return loaded->fetchCompleted(listID, since, std::move(done));
    if (done) done({});
}

void LazyRemindersBackend::add(const std::string& listID, const std::string& title, Saved done) {
    if (RemindersBackend* loaded = backend()) return loaded->add(listID, title, std::move(done));
    if (done) done(false);
}

void LazyRemindersBackend::rename(const std::string& taskID, const std::string& title, Saved done) {
    if (RemindersBackend* loaded = backend()) return loaded->rename(taskID, title, std::move(done));
    if (done) done(false);
}

void LazyRemindersBackend::remove(const std::string& taskID, Saved done) {
    if (RemindersBackend* loaded = backend()) return loaded->remove(taskID, std::move(done));
    if (done) done(false);
}

void LazyRemindersBackend::setDone(const std::string& taskID, bool done, Saved saved) {
    if (RemindersBackend* loaded = backend()) return loaded->setDone(taskID, done, std::move(saved));
    if (saved) saved(false);
}

}  // namespace nimbril
