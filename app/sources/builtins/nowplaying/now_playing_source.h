#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/platform/scheduler.h"
#include "app/platform/subscription.h"
#include "app/sources/builtins/nowplaying/now_playing_helper.h"
#include "app/sources/builtins/nowplaying/now_playing_track.h"
#include "app/sources/native_source.h"
#include "app/sources/vesk_draft.h"

namespace nimbril {

class ChildProcessLauncher;
class HttpClient;
class MediaPlayers;
class SourceContext;

// The now-playing card, "current": what a player plays, with previous, play/pause and next. It
// merges the helper program's feed with the two players' own notifications, lets the selection
// pick the track, keeps a paused card running for a minute, finds covers for the players' tracks,
// and removes the card shortly after every feed has gone quiet.
//
// Main thread only.
class NowPlayingSource final : public NativeSource {
public:
    static const SourceDescriptor& descriptor();
    static SourceType type();

    // The music catalogue the covers are searched in.
    static constexpr const char* kCatalogueHost = "itunes.apple.com";
    static constexpr double kRemovalDelaySeconds = 1.5;
    // The settle wait runs this much past the end of the pause grace, so the grace is surely over.
    static constexpr double kSettleSlack = 0.05;
    static constexpr std::size_t kArtworkKept = 40;

    // The desktop's players, the helper program (where it lies, what starts it, the session bus it
    // is given), the waits, the web the covers are searched on and the folder they are kept in.
    struct Ports {
        MediaPlayers& media;
        ChildProcessLauncher& processes;
        Scheduler& scheduler;
        HttpClient& web;
        std::filesystem::path supportFolder;
        std::filesystem::path helperFolder;
        std::optional<std::string> sessionBus;
    };

    NowPlayingSource(std::shared_ptr<SourceContext> context, Ports ports);
    ~NowPlayingSource() override;

    void start() override;
    void stop() override;
    void perform(const std::string& actionID, const std::string& veskID,
                 const std::optional<std::string>& input) override;

    // <support folder>/Data/builtin.nowplaying/Artwork: the helper's covers and the looked-up ones.
    const std::filesystem::path& artworkDirectory() const { return m_artworkDirectory; }
    const NowPlayingHelper* helper() const { return m_helper.get(); }

private:
    void receive(const NowPlayingEvent& event, NowPlayingTrack::Origin origin);
    void update();
    void playerQuit(const std::optional<std::string>& bundleID);
    void replace(const NowPlayingTrack& track, NowPlayingTrack with);
    void scheduleSettle();
    void scheduleRemoval();
    void lookUpArtwork(const NowPlayingTrack& track);
    std::optional<NowPlayingTrack>& slot(NowPlayingTrack::Origin origin);

    std::shared_ptr<SourceContext> m_context;
    Ports m_ports;
    std::filesystem::path m_artworkDirectory;
    std::unique_ptr<NowPlayingHelper> m_helper;
    Subscription m_musicObserver;
    Subscription m_spotifyObserver;
    Subscription m_quitObserver;
    std::optional<NowPlayingTrack> m_remote;
    std::optional<NowPlayingTrack> m_music;
    std::optional<NowPlayingTrack> m_spotify;
    std::optional<NowPlayingTrack> m_shown;
    std::optional<double> m_pausedSince;
    std::optional<VeskDraft> m_lastDraft;
    std::map<std::string, std::string> m_lookedUpArtwork;
    std::set<std::string> m_lookupsInFlight;
    std::optional<ScheduledTask> m_settle;
    std::optional<ScheduledTask> m_removal;
    // Covers arrive from the web client after the source may be gone; they check this first.
    std::shared_ptr<NowPlayingSource*> m_self;
};

}  // namespace nimbril
