#include "app/sources/builtin_sources.h"

#include "app/sources/builtins/battery/battery_source.h"
#include "app/sources/builtins/calendar/calendar_source.h"
#include "app/sources/builtins/checklist/checklist_source.h"
#include "app/sources/builtins/clipboard/clipboard_history_source.h"
#include "app/sources/builtins/clock/clock_source.h"
#include "app/sources/builtins/custom/custom_source.h"
#include "app/sources/builtins/keepawake/keep_awake_source.h"
#include "app/sources/builtins/notes/notes_source.h"
#include "app/sources/builtins/nowplaying/now_playing_source.h"
#include "app/sources/builtins/pip/pip_source.h"
#include "app/sources/builtins/sales/sales_total_source.h"
#include "app/sources/builtins/shelf/shelf_source.h"
#include "app/sources/builtins/shortcuts/shortcuts_source.h"
#include "app/sources/builtins/sound/sound_source.h"
#include "app/sources/builtins/system/system_source.h"
#include "app/sources/builtins/timer/timer_source.h"
#include "app/sources/builtins/usage/usage_source.h"
#include "app/sources/builtins/weather/weather_source.h"

namespace nimbril::BuiltinSources {

std::vector<SourceType> all() {
    return {
        CustomSource::type(),     TimerSource::type(),    ClockSource::type(),   ShortcutsSource::type(),
        NowPlayingSource::type(), CalendarSource::type(), WeatherSource::type(), BatterySource::type(),
        KeepAwakeSource::type(),  SoundSource::type(),    ShelfSource::type(),   ClipboardHistorySource::type(),
        ChecklistSource::type(),  NotesSource::type(),    SystemSource::type(),  UsageSource::type(),
        SalesTotalSource::type(), PipSource::type(),
    };
}

}  // namespace nimbril::BuiltinSources
