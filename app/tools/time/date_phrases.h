#pragma once

#include <optional>
#include <string_view>

// The small English date reader behind the timestamp tool's natural phrases. It reads, in any
// letter case:
// - a day: "today", "tomorrow", "yesterday", a weekday ("friday", "fri"; the next one from today
//   on), "this <weekday>" (the same), "next <weekday>" (after today), "last <weekday>" (before
//   today);
// - a time of day: "9am", "9 pm", "9:30am", "21:00", "noon", "midnight";
// - a day with a time, either way round, with or without "at": "tomorrow 9am", "at 5pm friday";
// - a distance: "in 3 days", "in an hour", "2 weeks ago" (seconds, minutes, hours, days, weeks,
//   months, years; singular, plural and the short forms sec, min, hr).
// A day alone is taken at noon, a time alone as today's; days, months and years count on the
// calendar of `timeZone` (an IANA id, empty for the current zone). The phrase must make up the
// whole text, give or take one mark of punctuation at either end.
namespace nimbril::DatePhrases {

// Seconds since 1970 of the moment `text` names, measured from `now`; none for any other text.
std::optional<double> read(std::string_view text, double now, std::string_view timeZone = {});

}  // namespace nimbril::DatePhrases
