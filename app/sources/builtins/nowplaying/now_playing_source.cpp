#include "app/sources/builtins/nowplaying/now_playing_source.h"

#include "app/model/media_content.h"
#include "app/platform/media/media_players.h"
#include "app/sources/builtin_descriptors.h"
#include "app/sources/builtins/nowplaying/artwork_lookup.h"
#include "app/sources/builtins/nowplaying/now_playing_parser.h"
#include "app/sources/builtins/nowplaying/now_playing_payloads.h"
#include "app/sources/builtins/nowplaying/now_playing_selection.h"
#include "app/sources/source_context.h"
#include "app/sources/source_services.h"

namespace nimbril {

using Origin = NowPlayingTrack::Origin;

const SourceDescriptor& NowPlayingSource::descriptor() { return BuiltinDescriptors::nowPlaying(); }

SourceType NowPlayingSource::type() {
    return sourceOver<NowPlayingSource>(descriptor(),
                                        [](const SourceServices& services, const SourceSupplies& supplies) {
                                            return Ports{.media = services.media,
                                                         .processes = services.childProcesses,
                                                         .scheduler = services.scheduler,
                                                         .web = services.web,
                                                         .supportFolder = supplies.supportFolder,
                                                         .helperFolder = supplies.helperFolder,
                                                         .sessionBus = supplies.sessionBus};
                                        });
}

NowPlayingSource::NowPlayingSource(std::shared_ptr<SourceContext> context, Ports ports)
    : m_context(std::move(context)),
      m_ports(std::move(ports)),
      m_artworkDirectory(m_ports.supportFolder / "Data" / descriptor().id / "Artwork"),
      m_self(std::make_shared<NowPlayingSource*>(this)) {}

NowPlayingSource::~NowPlayingSource() {
    *m_self = nullptr;
    stop();
}

void NowPlayingSource::start() {
    m_settle.emplace(m_ports.scheduler);
    m_removal.emplace(m_ports.scheduler);
    MediaPlayers& players = m_ports.media;
    m_musicObserver = players.observe(NowPlayingParser::kMusicNotification, [this](const nlohmann::json& info) {
        if (const auto event = NowPlayingParser::music(info, m_context->clock().now())) receive(*event, Origin::music);
    });
    m_spotifyObserver = players.observe(NowPlayingParser::kSpotifyNotification, [this](const nlohmann::json& info) {
        if (const auto event = NowPlayingParser::spotify(info, m_context->clock().now()))
            receive(*event, Origin::spotify);
    });
    m_quitObserver = players.observeQuits([this](const std::optional<std::string>& id) { playerQuit(id); });
    m_helper = std::make_unique<NowPlayingHelper>(
        NowPlayingHelper::Setup{.launcher = m_ports.processes,
                                .scheduler = m_ports.scheduler,
                                .program = m_ports.helperFolder / NowPlayingHelper::kProgramName,
                                .artworkDirectory = m_artworkDirectory,
                                .sessionBus = m_ports.sessionBus});
    m_helper->onEvent = [this](const NowPlayingEvent& event) { receive(event, Origin::mediaRemote); };
    m_helper->onUnavailable = [this](const std::string&) {
        m_remote.reset();
        update();
    };
    m_helper->start();
}

void NowPlayingSource::stop() {
    if (m_helper) m_helper->stop();
    m_helper.reset();
    m_musicObserver.cancel();
    m_spotifyObserver.cancel();
    m_quitObserver.cancel();
    if (m_settle) m_settle->cancel();
    if (m_removal) m_removal->cancel();
}

std::optional<NowPlayingTrack>& NowPlayingSource::slot(Origin origin) {
    switch (origin) {
        case Origin::music:
            return m_music;
        case Origin::spotify:
            return m_spotify;
        case Origin::mediaRemote:
            return m_remote;
    }
    return m_remote;
}

void NowPlayingSource::receive(const NowPlayingEvent& event, Origin origin) {
    if (event.kind != NowPlayingEvent::Kind::track || !event.track) {
        slot(origin).reset();
        update();
        return;
    }
    NowPlayingTrack track = *event.track;
    if (origin == Origin::mediaRemote && !track.app && track.bundleID) {
        track.app = m_ports.media.displayName(*track.bundleID);
    }
    slot(origin) = std::move(track);
    update();
}

void NowPlayingSource::playerQuit(const std::optional<std::string>& bundleID) {
    if (!bundleID) return;
    if (*bundleID == "com.apple.Music") m_music.reset();
    if (*bundleID == "com.spotify.client") m_spotify.reset();
    update();
}

void NowPlayingSource::replace(const NowPlayingTrack& track, NowPlayingTrack with) {
    slot(track.origin) = std::move(with);
    update();
}

void NowPlayingSource::update() {
    const auto candidate = NowPlayingSelection::current(m_remote, m_music, m_spotify);
    if (!candidate) {
        scheduleRemoval();
        return;
    }
    if (m_removal) m_removal->cancel();
    const double now = m_context->clock().now();

    std::optional<std::string> previousArtwork;
    const bool sameTrack = m_shown && m_shown->identity() == candidate->identity();
    if (sameTrack) {
        if (candidate->isPlaying)
            m_pausedSince.reset();
        else if (m_shown->isPlaying)
            m_pausedSince = now;
        if (m_lastDraft)
            if (const auto* media = std::get_if<MediaContent>(&m_lastDraft->content.storage))
                previousArtwork = media->artwork;
    } else {
        m_pausedSince.reset();
    }
    m_shown = candidate;
    scheduleSettle();

    NowPlayingTrack displayed = *candidate;
    if (!displayed.artwork) {
        const auto found = m_lookedUpArtwork.find(candidate->identity());
        displayed.artwork = found != m_lookedUpArtwork.end() ? std::optional(found->second) : previousArtwork;
    }

    VeskDraft draft =
        NowPlayingPayloads::draft(displayed, NowPlayingPayloads::state(candidate->isPlaying, m_pausedSince, now));
    if (!m_lastDraft || !(*m_lastDraft == draft)) {
        m_lastDraft = draft;
        m_context->show(draft);
    }
    // Last: a cover already on disk comes back from inside the call and updates the card again.
    if (!displayed.artwork) lookUpArtwork(*candidate);
}

void NowPlayingSource::scheduleSettle() {
    if (!m_settle) return;
    m_settle->cancel();
    if (!m_pausedSince) return;
    const double remaining = *m_pausedSince + NowPlayingPayloads::kPauseGraceSeconds - m_context->clock().now();
    if (remaining <= 0) return;
    m_settle->schedule(remaining + kSettleSlack, [this] { update(); });
}

void NowPlayingSource::scheduleRemoval() {
    if (!m_removal || m_removal->isScheduled() || !m_shown) return;
    m_removal->schedule(kRemovalDelaySeconds, [this] {
        m_shown.reset();
        m_pausedSince.reset();
        m_lastDraft.reset();
        m_context->remove(NowPlayingPayloads::kCardKey);
    });
}

void NowPlayingSource::lookUpArtwork(const NowPlayingTrack& track) {
    if (track.origin == Origin::mediaRemote) return;
    const std::string identity = track.identity();
    if (!m_lookupsInFlight.insert(identity).second) return;
    const std::weak_ptr<NowPlayingSource*> self = m_self;
    ArtworkLookup::artwork(m_ports.web, kCatalogueHost, track.artist, track.album, track.title, m_artworkDirectory,
                           [self, identity](std::optional<std::string> file) {
                               const auto alive = self.lock();
                               if (!alive || !*alive || !file) return;
                               NowPlayingSource& source = **alive;
                               ArtworkLookup::prune(source.m_artworkDirectory, kArtworkKept);
                               source.m_lookedUpArtwork[identity] = *file;
                               source.update();
                           });
}

void NowPlayingSource::perform(const std::string& actionID, const std::string&, const std::optional<std::string>&) {
    if (!m_shown) return;
    const NowPlayingTrack shown = *m_shown;
    MediaCommand command;
    if (actionID == "playpause") {
        command = shown.isPlaying ? MediaCommand::pause : MediaCommand::play;
        replace(shown, shown.toggled(m_context->clock().now()));
    } else if (actionID == "next") {
        command = MediaCommand::next;
    } else if (actionID == "previous") {
        command = MediaCommand::previous;
    } else {
        return;
    }
    if (!shown.bundleID) return;
    // The instance the card shows, where the helper named it; else the application's player.
    if (shown.player)
        m_ports.media.sendTo(command, *shown.bundleID, *shown.player);
    else
        m_ports.media.send(command, *shown.bundleID);
}

}  // namespace nimbril
