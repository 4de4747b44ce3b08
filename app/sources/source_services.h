#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/platform/pasteboard/clipboard_services.h"

namespace nimbril {

class AudioHardware;
class BackgroundWork;
class BluetoothDevices;
class CalendarStore;
class ChildProcessLauncher;
class Clock;
class CustomVeskStore;
class DatabaseReader;
class DefaultsStore;
class ExchangeRates;
class FileSharing;
class HttpClient;
class LocationService;
class ReverseGeocoder;
class MediaPlayers;
class NetworkReachability;
class NotesStore;
class PowerSources;
class RemindersBackend;
class Scheduler;
class ShelfStore;
class SystemDestinations;
class SystemEvents;
class SystemLoad;
class WakeHolding;

// The platform's services a built-in source may draw on. Every one is there: where the run has
// none of a facility it holds that facility's stand-in (NoPowerSources, NoLocationService, ...),
// which answers as a desktop without it does. Declared only here: the root's platform holds one,
// the rest of the run takes what it shares with the sources from it, and the source host hands
// it as it is to each source's factory, which picks what its source uses into the source's own
// `Ports`. Each is held so that a test can put its own in place.
struct SourceServices {
    std::reference_wrapper<const Clock> clock;
    // The sources' own waits, which go on counting while the computer sleeps.
    std::reference_wrapper<Scheduler> scheduler;
    // Opening links and system places.
    std::reference_wrapper<SystemDestinations> destinations;
    // Waking, the clock, the zone, the day, the screens and the session.
    std::reference_wrapper<SystemEvents> events;
    std::reference_wrapper<ChildProcessLauncher> childProcesses;
    std::reference_wrapper<HttpClient> web;
    // Processor, memory, disk, processes and the boot time.
    std::reference_wrapper<SystemLoad> load;
    // Batteries, the adapter and power saving; what holds the computer awake.
    std::reference_wrapper<PowerSources> power;
    std::reference_wrapper<WakeHolding> wake;
    // The desktop's media players.
    std::reference_wrapper<MediaPlayers> media;
    // Where the computer is, what its town is called, and whether the network is up.
    std::reference_wrapper<LocationService> location;
    std::reference_wrapper<ReverseGeocoder> geocoder;
    std::reference_wrapper<NetworkReachability> network;
    // Outputs, microphones, volumes and mute switches; paired Bluetooth devices.
    std::reference_wrapper<AudioHardware> audio;
    std::reference_wrapper<BluetoothDevices> bluetooth;
    // The clipboard, its images, the paste keys and the application in front.
    ClipboardServices clipboard;
    // The person's calendars and the desktop's task lists.
    std::reference_wrapper<CalendarStore> calendars;
    std::reference_wrapper<RemindersBackend> tasks;
    // Slow work off the main thread (file copies).
    std::reference_wrapper<BackgroundWork> background;
    // Sending files nearby, and the bell.
    std::reference_wrapper<FileSharing> sharing;
    // Other programs' databases, read-only.
    std::reference_wrapper<const DatabaseReader> databases;
};

// What the application itself gives its built-in sources beside the platform's services; made by
// the composition root before the source host, and held like the services.
struct SourceSupplies {
    // Where the application keeps its files.
    std::filesystem::path supportFolder;
    // The helper programs shipped beside `vesk`, and the session bus address they are given.
    std::filesystem::path helperFolder;
    std::optional<std::string> sessionBus;
    // The application's settings (the web services' addresses).
    std::reference_wrapper<const DefaultsStore> settings;
    // The day's euro reference rates.
    std::reference_wrapper<ExchangeRates> rates;
    // The custom vesks and their tokens.
    std::reference_wrapper<CustomVeskStore> customVesks;
    // The files held on the shelf, which drops on the notch join too, and the notes.
    std::reference_wrapper<ShelfStore> shelf;
    std::reference_wrapper<NotesStore> notes;
};

}  // namespace nimbril
