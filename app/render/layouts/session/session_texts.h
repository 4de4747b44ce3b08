#pragma once

#include <string>
#include <vector>

#include "app/design/formatting.h"
#include "app/model/session_content.h"
#include "app/model/store/vesk.h"
#include "app/render/components/relative_time.h"

namespace nimbril {

// What the session views say: the live time since a session started, its shortened titles,
// which hero it draws and what it speaks. Times are seconds since 1970.
namespace SessionTexts {

// The seconds between two changes of the elapsed text: a minute display turns over each
// whole minute since the start; seconds, and every stopwatch, each second.
double tickInterval(const SessionContent& content, TimeCadence cadence);

// The elapsed text at `now`: frozen at the end once the session has ended, else the span up to
// the latest tick. A stopwatch, and the regular style under a day, read as a clock ("3:04:05");
// everything else as one compact unit ("3h").
std::string elapsed(const SessionContent& content, TimeCadence cadence, Formatting::Density style, double now);

// Whether the clock no longer moves and shows the pause glyph: a stopped stopwatch on a card
// that still runs.
bool isPaused(const SessionContent& content, VeskState state);

// Titles cut around "…" by characters: in the row from 31 on (14 + 15), in the hero from 41
// on (19 + 20).
std::string rowTitle(const std::string& title);
std::string heroTitle(const std::string& title);

// Which main block the hero draws.
enum class HeroBlock { Stopwatch, Question, Live, Dimmed };
HeroBlock heroBlock(const Vesk& vesk, const SessionContent& content);

// A stopwatch's facts: its subtitle's parts between " · ".
std::vector<std::string> stopwatchFacts(const Vesk& vesk);

// Whether a subtitle has a backtick code span, to be drawn as inline code.
bool hasCode(const std::string& text);

// The colour role of the glance: "tertiary" dimmed, "secondary" paused, else "primary".
std::string glanceColor(const Vesk& vesk, const SessionContent& content);

std::string spokenLabel(const Vesk& vesk, const SessionContent& content, double now);

}  // namespace SessionTexts

}  // namespace nimbril
