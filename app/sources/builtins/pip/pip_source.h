#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/model/calendar.h"
#include "app/platform/scheduler.h"
#include "app/platform/subscription.h"
#include "app/sources/builtins/pip/pip_mood_rules.h"
#include "app/sources/builtins/pip/pip_persona.h"
#include "app/sources/native_source.h"
#include "app/sources/others_follower.h"
#include "app/sources/vesk_draft.h"

namespace nimbril {

class SourceContext;
class SystemEvents;

// The pet, "pip": a small pixel character whose mood follows the other cards (an answer
// wanted, a failure, a success or finished list, work, music) and the night. Petting it makes
// it happy for a few seconds. It sends its card only when the mood or the persona changed, and
// wakes by itself when the mood is due to end. It saves nothing.
//
// Main thread only.
class PipSource final : public NativeSource {
public:
    using Mood = PipMood;
    using Voice = PipVoice;
    using Persona = PipPersona;

    static constexpr std::string_view kCardKey = "pip";
    static constexpr std::string_view kPetAction = "pet";
    // The shortest wait for a re-evaluation, so a mood that ends now cannot spin.
    static constexpr double kLeastWait = 1;

    static const SourceDescriptor& descriptor();
    static SourceType type();

    // The wait to its next change of mood, and the clock's, the zone's and the day's news.
    struct Ports {
        Scheduler& scheduler;
        SystemEvents& events;
    };

    // `calendar` decides the night; none takes the person's, read at each update so that a
    // change of time zone moves the night with it.
    PipSource(std::shared_ptr<SourceContext> context, Ports ports, std::optional<Calendar> calendar = std::nullopt);
    ~PipSource() override;

    void start() override;
    void stop() override;
    void perform(const std::string& actionID, const std::string& veskID,
                 const std::optional<std::string>& input) override;
    void preferenceChanged(const std::string& name) override;

    // The persona the options give now.
    Persona persona() const;
    // The card for a mood and persona.
    static ShownVesk card(Mood mood, const Persona& persona);

private:
    void update(const std::vector<VeskPtr>& others);
    void schedule(std::optional<double> next);

    Calendar calendar() const;

    std::shared_ptr<SourceContext> m_context;
    Ports m_ports;
    std::optional<Calendar> m_calendar;
    bool m_running = false;
    Subscription m_events;
    std::optional<std::pair<Mood, Persona>> m_shown;
    std::optional<double> m_lovedUntil;
    std::optional<ScheduledTask> m_wake;
    PipMoodRules::OpenItems m_leftOnLists;
    std::optional<double> m_finishedListAt;
    OthersFollower m_others;
};

}  // namespace nimbril
