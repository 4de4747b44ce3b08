#pragma once

#include "app/platform/log.h"
#include "app/platform/recent_log.h"

#include <filesystem>
#include <memory>
#include <optional>

#include <QObject>

#include "app/app/app_root.h"

namespace nimbril {

class DesktopSystemDestinations;
class X11SelectionReader;
class FieldPasteFilter;
class PortalColorSchemeSetting;
class FilePanels;
class ScreenColorSampler;
class ChimePlayer;
class LazyCameras;
class GlobalHotKeyManager;
class LazyAudioOutput;
class LazyAudioHardware;
class BluezBluetoothDevices;
class HotKeyGrabber;
class InotifyFolderWatcherFactory;
class LinuxSessionMonitor;
class LinuxChildProcessLauncher;
class LazyPdfEngine;
class MallocHeapRelease;
class LazyImageCodec;
class LinuxPowerSources;
class LazyCalendarStore;
class SessionBusEdsAvailability;
class LazyRemindersBackend;
class MprisMediaPlayers;
class LogindWakeHold;
class LinuxSystemEvents;
class LinuxSystemLoad;
class NetworkDownloader;
class QtFileDownloader;
class LazyLocationService;
class LazyReverseGeocoder;
class LazyDatabaseReader;
class LazyZipUnpacker;
class CurlHttpClient;
class QtNetworkReachability;
class QtProcessRunner;
class QtProgramStarter;
class QtScheduler;
class Scheduler;
class SocketLoopbackListener;
class SystemClock;
class X11NotchDesktop;
class FrontmostApp;
class FileSharing;
class QtBackgroundWork;
class ImageProbe;
class PasteKeys;
class PasteTextReader;
class SystemClipboard;

// The real platform of a run on a Linux desktop: the system clock, timers on the Qt event loop,
// the loopback listener, the desktop's openers, processes, the Secret Service, defaults suites in
// $XDG_CONFIG_HOME, the support folder of the active profile and, on an X display, the desktop the
// notches show on. Needs the Qt application object.
class LinuxPlatform {
public:
    LinuxPlatform();
    ~LinuxPlatform();
    LinuxPlatform(const LinuxPlatform&) = delete;
    LinuxPlatform& operator=(const LinuxPlatform&) = delete;

    // The faces of a run of this build, which says its own version and build number.
    AppRoot::Platform platform();
    // The same, saying `version` and `build` instead (a test's own; no build number when empty).
    AppRoot::Platform platform(std::string version, std::string build = {});

private:
    std::unique_ptr<HotKeyGrabber> openHotKeyGrabber();
    void openSelectionReaders();

    std::unique_ptr<SystemClock> m_clock;
    // Every log line of the application also lands here, for the feedback diagnostics.
    RecentLog m_recentLog;
    LogSink m_previousSink;
    std::unique_ptr<QtScheduler> m_mainThreadScheduler;
    // Sleep-proof when the kernel offers it, else the ordinary timers.
    std::unique_ptr<Scheduler> m_sourceScheduler;
    std::unique_ptr<SocketLoopbackListener> m_listener;
    std::unique_ptr<SocketLoopbackListener> m_oauthListener;
    std::unique_ptr<DesktopSystemDestinations> m_destinations;
    std::unique_ptr<QtProcessRunner> m_processes;
    std::unique_ptr<LinuxChildProcessLauncher> m_childProcesses;
    std::unique_ptr<LinuxSystemEvents> m_events;
    std::unique_ptr<QtNetworkReachability> m_network;
    // Asks m_network whether a failed transfer met a machine without a network.
    std::unique_ptr<CurlHttpClient> m_web;
    // Where the computer is, through GeoClue, loaded when first asked.
    std::unique_ptr<LazyLocationService> m_location;
    // Its town's name, through geocode-glib, loaded by the first lookup.
    std::unique_ptr<LazyReverseGeocoder> m_geocoder;
    // SQLite for other programs' databases and libarchive for extension packages, each loaded on
    // first use; both are used away from the main thread.
    std::unique_ptr<LazyDatabaseReader> m_databases;
    std::unique_ptr<LazyZipUnpacker> m_archives;
    std::unique_ptr<QtFileDownloader> m_downloads;
    // Media covers the notch's views fetch from the web.
    std::unique_ptr<NetworkDownloader> m_covers;
    std::unique_ptr<InotifyFolderWatcherFactory> m_folderWatchers;
    std::unique_ptr<LinuxSessionMonitor> m_session;
    // Answers from the Node.js search come back on the main thread through this object; once it
    // is gone a late answer is dropped.
    std::unique_ptr<QObject> m_mainThread;
    std::unique_ptr<LinuxSystemLoad> m_load;
    std::unique_ptr<LinuxPowerSources> m_power;
    std::unique_ptr<LogindWakeHold> m_wake;
    std::unique_ptr<MprisMediaPlayers> m_media;
    // Whether the data server can answer; without it its calendars and task lists load nothing.
    std::unique_ptr<SessionBusEdsAvailability> m_dataServer;
    // The data server's calendars and task lists, loaded on first use.
    std::unique_ptr<LazyCalendarStore> m_calendars;
    std::unique_ptr<LazyRemindersBackend> m_tasks;
    // The clipboard history's desktop: the clipboard, image reading, Ctrl+V over XTEST on X11
    // (none elsewhere) and the application in front (X11 only). Copies are written through Qt; on
    // X11 other programs' copies are read on threads of their own, the clipboard and the primary
    // selection each on a connection of its own, and m_x11Clipboard is what the history reads
    // (none where the readers could not start).
    std::unique_ptr<SystemClipboard> m_qtClipboard;
    std::unique_ptr<QObject> m_selectionAnswers;
    std::unique_ptr<X11SelectionReader> m_clipboardReader;
    std::unique_ptr<X11SelectionReader> m_primaryReader;
    std::unique_ptr<FieldPasteFilter> m_pasteFilter;
    std::unique_ptr<SystemClipboard> m_x11Clipboard;
    // What the text fields' pastes read other programs' texts through: the readers above, or Qt
    // where they could not start; the desktop, made after it, holds it.
    std::unique_ptr<PasteTextReader> m_pasteText;
    // The notches' desktop; none without an X display.
    std::unique_ptr<X11NotchDesktop> m_notchDesktop;
    std::unique_ptr<AlertPresenter> m_alerts;
    // The desktop's light or dark, which the settings window follows.
    std::unique_ptr<PortalColorSchemeSetting> m_colorScheme;
    std::unique_ptr<SettingsWindowFactory> m_settingsWindows;
    // The system-wide keys: over X11, or refused where there are none.
    std::unique_ptr<HotKeyGrabber> m_hotKeyGrabber;
    std::unique_ptr<GlobalHotKeyManager> m_hotKeys;
    // The chimes' output: PulseAudio in its module, loaded by the first chime.
    std::unique_ptr<LazyAudioOutput> m_audio;
    std::unique_ptr<ImageProbe> m_images;
    // The PDF tool's library: qpdf and poppler, loaded on first use.
    std::unique_ptr<LazyPdfEngine> m_pdf;
    std::unique_ptr<MallocHeapRelease> m_heap;
    std::unique_ptr<PasteKeys> m_pasteKeys;
    std::unique_ptr<FrontmostApp> m_frontmost;
    // The shelf's copies run on Qt's thread pool; files cannot be sent nearby on Linux, so the
    // shelf's AirDrop only rings the bell.
    std::unique_ptr<QtBackgroundWork> m_background;
    // Held by the destinations, which are made after it.
    std::unique_ptr<QtProgramStarter> m_programs;
    // The image tool's libvips codec, loaded on first use and shared with conversions still
    // running on the pool, and the file where what it can do is remembered between starts.
    std::shared_ptr<LazyImageCodec> m_imageCodec;
    std::optional<std::filesystem::path> m_imageAbilitiesFile;
    std::unique_ptr<FilePanels> m_filePanels;
    std::unique_ptr<ScreenColorSampler> m_colorSampler;
    std::unique_ptr<FileSharing> m_sharing;
    std::unique_ptr<ChimePlayer> m_chimes;
    // The Sound source's hardware: answers come back on the main thread through this object.
    std::unique_ptr<QObject> m_soundReceiver;
    // PulseAudio in its module, loaded (and connected) by the first question of a sound card.
    std::unique_ptr<LazyAudioHardware> m_soundHardware;
    std::unique_ptr<BluezBluetoothDevices> m_bluetooth;
    // The mirror's camera through Qt Multimedia in its module, loaded when the mirror first opens.
    std::unique_ptr<LazyCameras> m_cameras;
};

}  // namespace nimbril
