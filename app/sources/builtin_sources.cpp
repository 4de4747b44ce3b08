#include "app/sources/builtin_sources.h"

#include "app/sources/builtin_descriptors.h"
#include "app/sources/builtins/battery/battery_source.h"
#include "app/sources/builtins/clipboard/clipboard_history_source.h"
#include "app/sources/builtins/clock/clock_source.h"
#include "app/sources/builtins/custom/custom_source.h"
#include "app/sources/builtins/keepawake/keep_awake_source.h"
#include "app/sources/builtins/nowplaying/now_playing_source.h"
#include "app/sources/builtins/sound/sound_source.h"
#include "app/sources/builtins/system/system_source.h"
#include "app/sources/builtins/timer/timer_source.h"
#include "app/sources/builtins/weather/weather_source.h"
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
        CustomSource::type(),
        TimerSource::type(),
        ClockSource::type(),
        placeholder(D::shortcuts()),
        NowPlayingSource::type(),
        placeholder(D::calendar()),
        WeatherSource::type(),
        BatterySource::type(),
        KeepAwakeSource::type(),
        SoundSource::type(),
        placeholder(D::shelf()),
        ClipboardHistorySource::type(),
        placeholder(D::checklist()),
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
