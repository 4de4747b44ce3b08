#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/gallery/scene_card.h"
#include "app/model/store/vesk.h"
#include "app/sources/builtins/calendar/meeting_event.h"
#include "app/sources/builtins/calendar/meeting_planner.h"
#include "app/sources/builtins/nowplaying/now_playing_track.h"
#include "app/sources/builtins/weather/weather_forecast.h"
#include "app/sources/builtins/weather/weather_place.h"
#include "app/sources/vesk_draft.h"

namespace nimbril {

// The sample data of the ambient sources' scenes (now playing, calendar, weather, battery,
// system): made once per run from the render time and two places. Every card comes from its
// source's own card code; every time is an offset from `now`.
class AmbientFixtures {
public:
    using Colour = std::array<double, 3>;  // red, green, blue in 0...1

    // `temporaryRoot` as for GalleryTempFolder ($TMPDIR when none); the two covers are made there.
    explicit AmbientFixtures(double now, const std::optional<std::string>& temporaryRoot);
    explicit AmbientFixtures(double now);

    double now;
    WeatherPlace sanFrancisco;
    WeatherPlace longPlace;

    // A short, ordinary track and one whose every text is long.
    NowPlayingTrack song() const;
    NowPlayingTrack longSong() const;
    // "Design review" in 12 minutes, 30 minutes long, with a Zoom link.
    MeetingEvent meeting() const;

    // The now-playing card; without a state, running while the track plays, else idle.
    Vesk nowPlayingCard(const NowPlayingTrack& track, std::optional<VeskState> state = std::nullopt) const;
    // The calendar's "next" card of `event` (the sample meeting when none) moved to the phase's times.
    Vesk calendarCard(MeetingPlanner::Phase phase, std::optional<MeetingEvent> event = std::nullopt,
                      bool loud = false) const;
    // "No more meetings today", naming "Standup" at 09:30 tomorrow when asked.
    Vesk calendarClear(bool tomorrow) const;
    // The reminder of version 0.2.0 waiting while 0.1.0 runs.
    Vesk updateWaiting() const;
    // A forecast of WMO `code` by day or night, fetched at `fetchedAt` (now when none).
    WeatherForecast forecast(int code, bool night, std::optional<double> fetchedAt = std::nullopt) const;

    // A source's card as a scene holds it: sequence 1, emitted, received and changed at `now`.
    Vesk card(const VeskDraft& draft, const VeskSource& source, SceneCardMarks marks = {}) const;

    // The file URL of "<name>.png" in the gallery's folder: a 300 × 300 pt cover drawn at 2×
    // from `colours`. A file there is kept when it reads back as such a PNG, whatever the
    // colours; anything else (missing, half written) is drawn again. The URL is answered even
    // when writing fails; the card then shows its placeholder.
    static std::string artwork(const std::string& name, const std::vector<Colour>& colours,
                               const std::optional<std::string>& temporaryRoot);

    static constexpr int kArtworkPixels = 600;
    static const std::vector<Colour>& coloursA();
    static const std::vector<Colour>& coloursB();

    // The ambient sources as their descriptors name them.
    static const VeskSource& nowPlayingSource();
    static const VeskSource& calendarSource();
    static const VeskSource& weatherSource();
    static const VeskSource& batterySource();
    static const VeskSource& systemSource();

private:
    std::string m_artworkA;
    std::string m_artworkB;
};

}  // namespace nimbril
