#include "app/sources/builtins/weather/one_shot_location.h"

#include <utility>

namespace nimbril {

OneShotLocation::OneShotLocation(LocationService& service, ReverseGeocoder& geocoder, Scheduler& scheduler)
    : m_service(service),
      m_geocoder(geocoder),
      m_timeout(scheduler),
      m_self(std::make_shared<OneShotLocation*>(this)) {}

OneShotLocation::~OneShotLocation() {
    *m_self = nullptr;
    if (m_done) {
        m_timeout.cancel();
        m_service.stop();
        m_service.setHandlers({});
    }
}

void OneShotLocation::locate(Done done, std::function<void()> prompting) {
    if (m_done) {
        if (done) done(Outcome::failed());
        return;
    }
    m_done = done ? std::move(done) : [](Outcome) {};
    m_prompting = std::move(prompting);
    const std::weak_ptr<OneShotLocation*> self = m_self;
    m_service.checkEnabled([self](bool enabled) {
        const auto life = self.lock();
        if (!life || !*life) return;
        OneShotLocation& location = **life;
        if (!location.m_done) return;
        if (!enabled) return location.finish(Outcome::denied());
        location.begin();
    });
}

void OneShotLocation::begin() {
    LocationService::Handlers handlers;
    handlers.accessChanged = [this](LocationAccess access) { accessChanged(access); };
    handlers.prompting = [this] {
        if (m_done && m_prompting) m_prompting();
    };
    handlers.located = [this](LocationFix fix) {
        if (m_done) name(fix);
    };
    handlers.failed = [this](bool denied) {
        if (m_done) finish(denied ? Outcome::denied() : Outcome::failed());
    };
    m_service.setHandlers(std::move(handlers));
    switch (m_service.access()) {
        case LocationAccess::denied:
            return finish(Outcome::denied());
        case LocationAccess::allowed:
            return askForFix();
        case LocationAccess::undetermined:
            m_timeout.schedule(kPromptSeconds, [this] { finish(Outcome::failed()); });
            m_service.requestAccess();
            return;
    }
}

void OneShotLocation::askForFix() {
    m_timeout.schedule(kFixSeconds, [this] { finish(Outcome::failed()); });
    m_service.requestFix();
}

void OneShotLocation::accessChanged(LocationAccess access) {
    if (!m_done) return;
    if (access == LocationAccess::denied) return finish(Outcome::denied());
    if (access == LocationAccess::allowed) askForFix();
}

// The give-up timer keeps running while the town is named: a geocoder that does not answer in
// time fails the request as a missing position would.
void OneShotLocation::name(LocationFix fix) {
    if (m_naming) return;
    m_naming = true;
    m_service.stop();
    const std::weak_ptr<OneShotLocation*> self = m_self;
    m_geocoder.nameTown(fix, [self, fix](std::optional<std::string> town) {
        const auto life = self.lock();
        if (!life || !*life) return;
        OneShotLocation& location = **life;
        if (!location.m_done || !location.m_naming) return;
        location.finish({Outcome::Kind::located, fix.latitude, fix.longitude, std::move(town)});
    });
}

void OneShotLocation::finish(Outcome outcome) {
    m_timeout.cancel();
    m_naming = false;
    m_service.stop();
    m_service.setHandlers({});
    // Cleared before the call: whatever the waiter does, and whatever the service reports late,
    // the waiter hears exactly one outcome.
    m_prompting = nullptr;
    Done done = std::exchange(m_done, nullptr);
    if (done) done(std::move(outcome));
}

}  // namespace nimbril
