#include "app/gallery/ambient_fixtures.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>

#include "app/gallery/gallery_temp_folder.h"
#include "app/model/calendar.h"
#include "app/sources/builtin_descriptors.h"
#include "app/sources/builtins/calendar/calendar_payloads.h"
#include "app/sources/builtins/nowplaying/now_playing_payloads.h"
#include "app/sources/update_reminder.h"

namespace nimbril {
namespace {

constexpr double kArtworkPoints = 300;
constexpr double kLead = 900;

VeskSource sourceOf(const SourceDescriptor& descriptor) {
    return {descriptor.id, descriptor.title, descriptor.icon, descriptor.color};
}

std::optional<std::string> tmpdir() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp ? std::optional<std::string>(tmp) : std::nullopt;
}

// A gradient through `colours` from the upper left to the lower right with a pale disc and a
// dark hole in the middle, like a record.
QByteArray drawnArtwork(const std::vector<AmbientFixtures::Colour>& colours) {
    const int pixels = AmbientFixtures::kArtworkPixels;
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixels / kArtworkPoints, pixels / kArtworkPoints);
    const double side = kArtworkPoints;
    // −55° in a y-up square runs down to the right on screen; the line spans the whole square.
    const double angle = -55 * std::numbers::pi / 180;
    const QPointF direction(std::cos(angle), -std::sin(angle));
    const double reach = (std::abs(direction.x()) + std::abs(direction.y())) * side / 2;
    const QPointF centre(side / 2, side / 2);
    QLinearGradient gradient(centre - direction * reach, centre + direction * reach);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const double stop = colours.size() == 1 ? 0 : double(i) / double(colours.size() - 1);
        const auto& [red, green, blue] = colours[i];
        gradient.setColorAt(stop, QColor::fromRgbF(float(red), float(green), float(blue)));
    }
    painter.fillRect(QRectF(0, 0, side, side), gradient);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(1, 1, 1, 0.18f));
    painter.drawEllipse(QRectF(40, 40, 220, 220));
    painter.setBrush(QColor::fromRgbF(0, 0, 0, 0.35f));
    painter.drawEllipse(QRectF(125, 125, 50, 50));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

bool isWholeArtwork(const std::filesystem::path& file) {
    QImageReader reader(QString::fromStdString(file.string()), "png");
    const QImage image = reader.read();
    return !image.isNull() && image.width() == AmbientFixtures::kArtworkPixels &&
           image.height() == AmbientFixtures::kArtworkPixels;
}

}  // namespace

AmbientFixtures::AmbientFixtures(double now, const std::optional<std::string>& temporaryRoot)
    : now(now),
      sanFrancisco{"San Francisco", 37.77, -122.42, false, std::nullopt},
      longPlace{"Llanfairpwllgwyngyll-gogerychwyrndrobwll", 53.22, -4.2, false, std::nullopt},
      m_artworkA(artwork("ambient-artwork-a", coloursA(), temporaryRoot)),
      m_artworkB(artwork("ambient-artwork-b", coloursB(), temporaryRoot)) {}

AmbientFixtures::AmbientFixtures(double now) : AmbientFixtures(now, tmpdir()) {}

NowPlayingTrack AmbientFixtures::song() const {
    NowPlayingTrack track;
    track.title = "Golden Static";
    track.artist = "Vey";
    track.album = "Small Hours, Night’s End";
    track.isPlaying = true;
    track.duration = 243;
    track.elapsed = 97;
    track.elapsedAt = now;
    track.app = "Music";
    track.bundleID = "com.apple.Music";
    track.artwork = m_artworkA;
    track.origin = NowPlayingTrack::Origin::mediaRemote;
    return track;
}

NowPlayingTrack AmbientFixtures::longSong() const {
    NowPlayingTrack track;
    track.title = "Everything Moves Slowly Here (Extended Club Mix, 2019 Remaster)";
    track.artist = "The Lantern Keepers, with the Harbor Bay Orchestra and Friends";
    track.album = "Lanterns (Deluxe)";
    track.isPlaying = true;
    track.duration = 412;
    track.elapsed = 30;
    track.elapsedAt = now;
    track.app = "Spotify";
    track.bundleID = "com.spotify.client";
    track.artwork = m_artworkB;
    track.origin = NowPlayingTrack::Origin::spotify;
    return track;
}

MeetingEvent AmbientFixtures::meeting() const {
    MeetingEvent event;
    event.id = "design-review";
    event.title = "Design review";
    event.start = now + 720;
    event.end = now + 2520;
    event.join = JoinLink{JoinLink::Service::zoom, "https://zoom.us/j/81234567890"};
    event.calendar = "Work";
    return event;
}

Vesk AmbientFixtures::card(const VeskDraft& draft, const VeskSource& source, SceneCardMarks marks) const {
    return sceneCard(draft.payload(source.id, 1, now), source, now, marks);
}

Vesk AmbientFixtures::nowPlayingCard(const NowPlayingTrack& track, std::optional<VeskState> state) const {
    const VeskState shown = state.value_or(track.isPlaying ? VeskState::Running : VeskState::Idle);
    return card(NowPlayingPayloads::draft(track, shown), nowPlayingSource());
}

Vesk AmbientFixtures::calendarCard(MeetingPlanner::Phase phase, std::optional<MeetingEvent> event, bool loud) const {
    MeetingEvent shown = event ? std::move(*event) : meeting();
    using Phase = MeetingPlanner::Phase;
    switch (phase) {
        case Phase::later:
            shown.start = now + 8400;
            shown.end = shown.start + 1800;
            break;
        case Phase::soon:
            break;
        case Phase::starting:
            shown.start = now - 40;
            shown.end = shown.start + 1800;
            break;
        case Phase::inProgress:
            shown.start = now - 1080;
            shown.end = now + 1620;
            break;
    }
    return card(CalendarPayloads::meeting(shown, phase, kLead), calendarSource(), {.loud = loud});
}

Vesk AmbientFixtures::calendarClear(bool tomorrow) const {
    std::optional<MeetingEvent> first;
    if (tomorrow) {
        MeetingEvent standup = meeting();
        standup.title = "Standup";
        standup.start = Calendar::current().atTimeOfDay(now + 86400, 9, 30).value_or(now);
        first = std::move(standup);
    }
    return card(CalendarPayloads::clear(first), calendarSource());
}

Vesk AmbientFixtures::updateWaiting() const {
    return sceneCard(UpdateReminder::payload("0.2.0", "0.1.0", 1, now), UpdateReminder::source(), now);
}

WeatherForecast AmbientFixtures::forecast(int code, bool night, std::optional<double> fetchedAt) const {
    // The start of the clock hour that holds `now`: hours run whole from the start of the day.
    const Calendar calendar = Calendar::current();
    double hourBase = now;
    if (const auto dayStart = calendar.startOfDay(now)) hourBase = now - std::fmod(now - *dayStart, 3600);
    WeatherForecast made;
    made.fetchedAt = fetchedAt.value_or(now);
    made.temperature = night ? 14.4 : 18.3;
    made.apparentTemperature = 17;
    made.code = code;
    made.isDay = !night;
    made.high = 21;
    made.low = 13;
    made.timeZone = calendar.timeZoneId();
    const double temperatures[] = {19, 20, 21, 21, 20, 18, 17, 16, 15, 15, 14, 14};
    for (int k = 1; k <= 12; ++k) made.hours.push_back({hourBase + k * 3600.0, temperatures[k - 1], code, !night});
    made.recent = {12, 12, 13, 13, 14, 15, 16, 17, 17, 18, made.temperature};
    return made;
}

std::string AmbientFixtures::artwork(const std::string& name, const std::vector<Colour>& colours,
                                     const std::optional<std::string>& temporaryRoot) {
    const std::string file = name + ".png";
    auto folder = GalleryTempFolder::ensure(temporaryRoot);
    const std::filesystem::path root = temporaryRoot && !temporaryRoot->empty() ? *temporaryRoot : "/tmp";
    const std::filesystem::path target = folder.ok() ? folder.value() / file : root / file;
    if (folder.ok() && !isWholeArtwork(target)) {
        const QByteArray bytes = drawnArtwork(colours);
        // A cover that cannot be written leaves the card its placeholder; the run goes on.
        (void)GalleryTempFolder::write(temporaryRoot, file, std::string_view(bytes.constData(), bytes.size()));
    }
    return "file://" + target.string();
}

const std::vector<AmbientFixtures::Colour>& AmbientFixtures::coloursA() {
    static const std::vector<Colour> colours = {{0.10, 0.12, 0.34}, {0.55, 0.20, 0.52}, {0.98, 0.55, 0.36}};
    return colours;
}

const std::vector<AmbientFixtures::Colour>& AmbientFixtures::coloursB() {
    static const std::vector<Colour> colours = {{0.85, 0.25, 0.22}, {0.95, 0.62, 0.20}, {0.20, 0.18, 0.40}};
    return colours;
}

const VeskSource& AmbientFixtures::nowPlayingSource() {
    static const VeskSource source = sourceOf(BuiltinDescriptors::nowPlaying());
    return source;
}

const VeskSource& AmbientFixtures::calendarSource() {
    static const VeskSource source = sourceOf(BuiltinDescriptors::calendar());
    return source;
}

const VeskSource& AmbientFixtures::weatherSource() {
    static const VeskSource source = sourceOf(BuiltinDescriptors::weather());
    return source;
}

const VeskSource& AmbientFixtures::batterySource() {
    static const VeskSource source = sourceOf(BuiltinDescriptors::battery());
    return source;
}

const VeskSource& AmbientFixtures::systemSource() {
    static const VeskSource source = sourceOf(BuiltinDescriptors::system());
    return source;
}

}  // namespace nimbril
