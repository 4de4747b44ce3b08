#include "app/sources/builtin_sources.h"

#include "app/sources/builtin_descriptors.h"
#include "app/sources/builtins/battery/battery_source.h"
#include "app/sources/builtins/calendar/calendar_source.h"
#include "app/sources/builtins/checklist/checklist_source.h"
#include "app/sources/builtins/clock/clock_source.h"
#include "app/sources/builtins/keepawake/keep_awake_source.h"
#include "app/sources/builtins/nowplaying/now_playing_source.h"
#include "app/sources/builtins/system/system_source.h"
#include "app/sources/builtins/timer/timer_source.h"
#include "app/sources/source_context.h"

namespace nimbril::BuiltinSources {
namespace {

SourceType placeholder(const SourceDescriptor& descriptor) {
    return {descriptor, [](std::shared_ptr<SourceContext>) -> std::unique_ptr<NativeSource> {
                return std::make_unique<PlaceholderSource>();
            }};
}

}  // namespace

std::vector<SourceType> all() {
    namespace D = BuiltinDescriptors;
    // Each source's own code replaces its placeholder here as it arrives.
    return {
        placeholder(D::custom()),
        TimerSource::type(),
        ClockSource::type(),
        placeholder(D::shortcuts()),
        NowPlayingSource::type(),
        CalendarSource::type(),
        placeholder(D::weather()),
        BatterySource::type(),
        KeepAwakeSource::type(),
        placeholder(D::sound()),
        placeholder(D::shelf()),
        placeholder(D::clipboardHistory()),
        ChecklistSource::type(),
        placeholder(D::notes()),
        {D::system(),
         [](std::shared_ptr<SourceContext> context) -> std::unique_ptr<NativeSource> {
             return std::make_unique<SystemSource>(std::move(context));
         }},
        placeholder(D::usage()),
        placeholder(D::sales()),
        placeholder(D::pip()),
    };
}

}  // namespace nimbril::BuiltinSources
