#include "app/sources/builtin_sources.h"

#include "app/sources/builtin_descriptors.h"
#include "app/sources/builtins/battery/battery_source.h"
#include "app/sources/builtins/clock/clock_source.h"
#include "app/sources/builtins/keepawake/keep_awake_source.h"
#include "app/sources/builtins/nowplaying/now_playing_source.h"
#include "app/sources/builtins/pip/pip_source.h"
#include "app/sources/builtins/sales/sales_total_source.h"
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
        placeholder(D::calendar()),
        placeholder(D::weather()),
        BatterySource::type(),
        KeepAwakeSource::type(),
        placeholder(D::sound()),
        placeholder(D::shelf()),
        placeholder(D::clipboardHistory()),
        placeholder(D::checklist()),
        placeholder(D::notes()),
        {D::system(),
         [](std::shared_ptr<SourceContext> context) -> std::unique_ptr<NativeSource> {
             return std::make_unique<SystemSource>(std::move(context));
         }},
        placeholder(D::usage()),
        SalesTotalSource::type(),
        PipSource::type(),
    };
}

}  // namespace nimbril::BuiltinSources
