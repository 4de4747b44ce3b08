#pragma once

#include "app/platform/audio/no_audio_hardware.h"
#include "app/platform/background_work.h"
#include "app/platform/bluetooth/no_bluetooth_devices.h"
#include "app/platform/calendar/no_calendar_store.h"
#include "app/platform/database/no_database_reader.h"
#include "app/platform/destinations/file_sharing.h"
#include "app/platform/location/no_location_service.h"
#include "app/platform/location/no_reverse_geocoder.h"
#include "app/platform/media/no_media_players.h"
#include "app/platform/network/no_network_reachability.h"
#include "app/platform/pasteboard/frontmost_app.h"
#include "app/platform/pasteboard/no_image_probe.h"
#include "app/platform/pasteboard/no_system_clipboard.h"
#include "app/platform/pasteboard/paste_keys.h"
#include "app/platform/power/no_power_sources.h"
#include "app/platform/power/no_wake_holding.h"
#include "app/platform/tasks/no_reminders_backend.h"
#include "app/sources/source_services.h"

namespace nimbril::testing {

// What a desktop has without the facilities a test does not fake: the stand-in of each that the
// built-in sources may draw on beside the clock, the scheduler, the destinations, the events,
// child processes, the web and the load, which the test brings.
struct MissingFacilities {
    explicit MissingFacilities(Scheduler& scheduler) : location(scheduler), geocoder(scheduler) {}

    SourceServices services(const Clock& clock, Scheduler& scheduler, SystemDestinations& destinations,
                            SystemEvents& events, ChildProcessLauncher& childProcesses, HttpClient& web,
                            SystemLoad& load) {
        return {.clock = clock,
                .scheduler = scheduler,
                .destinations = destinations,
                .events = events,
                .childProcesses = childProcesses,
                .web = web,
                .load = load,
                .power = power,
                .wake = wake,
                .media = media,
                .location = location,
                .geocoder = geocoder,
                .network = network,
                .audio = audio,
                .bluetooth = bluetooth,
                .clipboard = {.clipboard = clipboard, .images = images, .paste = paste, .frontmost = frontmost},
                .calendars = calendars,
                .tasks = tasks,
                .background = background,
                .sharing = sharing,
                .databases = databases};
    }

    NoPowerSources power;
    NoWakeHolding wake;
    NoMediaPlayers media;
    NoLocationService location;
    NoReverseGeocoder geocoder;
    NoNetworkReachability network;
    NoAudioHardware audio;
    NoBluetoothDevices bluetooth;
    NoSystemClipboard clipboard;
    NoImageProbe images;
    UnavailablePasteKeys paste;
    NoFrontmostApp frontmost;
    NoCalendarStore calendars;
    NoRemindersBackend tasks;
    InlineBackgroundWork background;
    UnavailableFileSharing sharing{nullptr};
    NoDatabaseReader databases;
};

}  // namespace nimbril::testing
