#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/model/store/vesk.h"
#include "app/model/store/vesk_source.h"
#include "app/model/vesk_payload.h"

// The promo pack: a folder of cards captured from real services ("pack.json", one named payload
// per entry) and desktop pictures, from which the promotional scenes are drawn. A captured card
// is moved in time as a whole so that it is as fresh at render time as it was at capture. Beside
// the pack, a few built-in cards that need none. Only reads.
namespace nimbril::PromoPack {

// Where the pack is and which sources the shipped extensions declare.
struct Place {
    std::optional<std::filesystem::path> folder;
    std::map<std::string, VeskSource> manifests;

    // The folder named by NIMBRIL_PROMO_DIR (none when unset) and the shipped extensions' sources
    // loaded by `loadShippedExtensions`.
    static Place fromEnvironment();
};

// Reads the sources of the extensions shipped under `resources` once for the run, before the
// gallery's scenes are built, as the tool fixtures are loaded.
void loadShippedExtensions(const std::optional<std::filesystem::path>& resources);

struct Card {
    VeskPayload payload;
    VeskSource source;
};

// An internet date-time: "YYYY-MM-DDTHH:MM:SS", optional fractional seconds, then "Z" or a
// "±hh:mm" offset. Anything else is none.
std::optional<double> parseDate(std::string_view text);
// The moment in UTC with milliseconds and "Z".
std::string formatDate(double seconds);
// `value` with every date string (20 characters or more, "-" fifth and "T" eleventh, that
// parses) moved by `seconds`, at any depth; everything else as it was.
nlohmann::json shift(const nlohmann::json& value, double seconds);

// A built-in card by name ("pip.<mood>", "awake.on", "awake.off", "meeting.soon",
// "meeting.starting", "checklist", "nvda", "btc"), else the pack's entry of that name moved so
// that its "emittedAt" is `now`. None when the entry cannot be read.
std::optional<Card> payload(const Place& place, std::string_view name, const std::vector<std::string>& arguments,
                            double now);

// The plan-usage card: Session resetting today at 13:00, Week and Fable next Tuesday at 09:00,
// in the default zone.
Vesk usage(double now);
// Four items; the first `ticked` done, the others without a done flag.
Vesk checklist(long long ticked, double now);
// "nvda", else the Bitcoin card, at `price` US dollars.
Vesk market(std::string_view name, double price, double now);
// Seconds left on the promotional timer ending at `end` (PROMO_TIMER_END): 2832 without a
// finite number, never under 60.
double timerLeft(double now, const std::optional<std::string>& end);
double timerLeft(double now);

}  // namespace nimbril::PromoPack
