#include "app/gallery/promo_pack.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "app/base/file_bytes.h"
#include "app/base/icu_calendar.h"
#include "app/base/whole_number.h"
#include "app/gallery/ambient_fixtures.h"
#include "app/gallery/fixtures.h"
#include "app/gallery/payload_scenes.h"
#include "app/gallery/scene_card.h"
#include "app/gallery/time_fixtures.h"
#include "app/gallery/usage_fixtures.h"
#include "app/model/checklist_content.h"
#include "app/model/stat_content.h"
#include "app/model/vesk_date.h"
#include "app/sources/builtin_descriptors.h"
#include "app/sources/builtins/pip/pip_persona.h"
#include "app/sources/builtins/usage/codex_usage.h"
#include "app/sources/builtins/usage/usage_payloads.h"
#include "app/sources/vesk_draft.h"

namespace nimbril::PromoPack {
namespace {

using namespace std::chrono;

const VeskSource kMarkets{"dev.nimbril.markets", "Markets", "chart.line.uptrend.xyaxis", std::nullopt};

std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

std::optional<std::string> readPack(const std::filesystem::path& folder) {
    auto text = readFileBytes(folder / "pack.json", kMaxDocumentFileBytes);
    if (!text.ok()) return std::nullopt;
    return std::move(text).value();
}

std::optional<Card> fromPack(const Place& place, std::string_view name, double now) {
    if (!place.folder) return std::nullopt;
    const std::optional<std::string> text = readPack(*place.folder);
    if (!text) return std::nullopt;
    const nlohmann::json pack = nlohmann::json::parse(*text, nullptr, false);
    if (pack.is_discarded() || !pack.is_object()) return std::nullopt;
    const auto found = pack.find(std::string(name));
    if (found == pack.end() || !found->is_object()) return std::nullopt;
    nlohmann::json entry = *found;
    const auto emitted = entry.find("emittedAt");
    if (emitted != entry.end() && emitted->is_string()) {
        if (const std::optional<double> at = parseDate(emitted->get_ref<const std::string&>()))
            entry = shift(entry, now - *at);
    }
    auto decoded = PayloadScenes::decode(entry.dump(), VeskDecoderSettings{now, 1}, std::string(name));
    if (!decoded.ok() || decoded.value().empty()) return std::nullopt;
    VeskPayload payload = std::move(decoded.value().front());
    std::string first;
    std::istringstream pieces(payload.id);
    for (std::string piece; std::getline(pieces, piece, '/');) {
        if (!piece.empty()) {
            first = piece;
            break;
        }
    }
    if (first.empty()) return std::nullopt;
    const auto shipped = place.manifests.find(first);
    VeskSource source =
        shipped != place.manifests.end() ? shipped->second : VeskSource{first, first, "app", std::nullopt};
    return Card{std::move(payload), std::move(source)};
}

std::string_view caption(PipMood mood) {
    switch (mood) {
        case PipMood::Calm:
            return "All quiet";
        case PipMood::Busy:
            return "Keeping an eye on the work";
        case PipMood::NeedsYou:
            return "Something needs you";
        case PipMood::Cheer:
            return "That went well!";
        case PipMood::Oops:
            return "Something didn\u2019t work";
        case PipMood::Sleepy:
            return "Napping until morning";
        case PipMood::Love:
            return "Happy to see you";
        case PipMood::Listening:
            return "Listening along";
    }
    return "All quiet";
}

Card pet(PipMood mood, double now) {
    const SourceDescriptor& descriptor = BuiltinDescriptors::pip();
    VeskPayload payload;
    payload.v = 1;
    payload.id = "builtin.pip/pip";
    payload.seq = 1;
    payload.emittedAt = now;
    payload.state = VeskState::Idle;
    payload.title = "Pip";
    payload.subtitle = std::string(caption(mood));
    payload.icon = PipPersona{}.icon(mood);
    payload.content = StatContent{TypedValue::text(""), std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    payload.actions = {VeskAction::button("pet", "Pet", VeskAction::Role::Default, "hand.wave.fill")};
    return {std::move(payload), VeskSource{descriptor.id, "Pip", descriptor.icon, std::nullopt}};
}

Card meeting(MeetingPlanner::Phase phase, double now) {
    const AmbientFixtures fixtures(now);
    MeetingEvent event = fixtures.meeting();
    event.start = phase == MeetingPlanner::Phase::soon ? now + 300 : now;
    event.end = event.start + 1800;
    Vesk card = fixtures.calendarCard(phase, event, false);
    return {std::move(card.payload), std::move(card.source)};
}

// An optional sign and decimal digits; anything else is one.
long long tickedArgument(const std::vector<std::string>& arguments) {
    return arguments.empty() ? 1 : wholeNumber<long long>(arguments.front()).value_or(1);
}

double priceArgument(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return 0;
    const std::string& text = arguments.front();
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return 0;
    return value;
}

// The first moment at or after the wall time `hour`:00:00 on the calendar's day `dayOffset`
// days from now, with the calendar's rules for skipped and repeated times.
std::optional<double> wallTime(icu::Calendar& calendar, double now, int dayOffset, int hour) {
    UErrorCode status = U_ZERO_ERROR;
    calendar.setTime(toUDate(now), status);
    calendar.add(UCAL_DATE, dayOffset, status);
    calendar.set(UCAL_HOUR_OF_DAY, hour);
    calendar.set(UCAL_MINUTE, 0);
    calendar.set(UCAL_SECOND, 0);
    calendar.set(UCAL_MILLISECOND, 0);
    const double at = calendar.getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return fromUDate(at);
}

Meter meter(std::string label, double fraction, double resetsAt) {
    Meter made;
    made.label = std::move(label);
    made.fraction = fraction;
    made.resetsAt = resetsAt;
    return made;
}

}  // namespace

std::map<std::string, VeskSource>& shippedExtensions() {
    static std::map<std::string, VeskSource> loaded;
    return loaded;
}

void loadShippedExtensions(const std::optional<std::filesystem::path>& resources) {
    shippedExtensions() = PayloadScenes::bundledManifests(resources);
}

Place Place::fromEnvironment() {
    Place place;
    if (const std::optional<std::string> folder = environment("NIMBRIL_PROMO_DIR")) place.folder = *folder;
    place.manifests = shippedExtensions();
    return place;
}

// The card model's own reading of internet dates: fractions optional, "Z" or "±hh:mm".
std::optional<double> parseDate(std::string_view text) { return parseInternetDate(text); }

std::string formatDate(double seconds) {
    // Milliseconds counted down, so a moment before 1970 keeps its own second.
    const double total = std::floor(seconds * 1000 + 0.5);
    // Beyond year 9999 either way the form has no digits for it; the last day is written.
    const double limit = 253402300799999.0;
    const auto milliseconds = static_cast<long long>(std::clamp(total, -62167219200000.0, limit));
    const auto day = static_cast<long long>(std::floor(double(milliseconds) / 86400000.0));
    const long long inDay = milliseconds - day * 86400000LL;
    const year_month_day date{sys_days(days(day))};
    // Room for every field at its widest, as the compiler counts, though the clamp keeps them short.
    char text[128];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02lld:%02lld:%02lld.%03lldZ", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), inDay / 3600000, inDay / 60000 % 60, inDay / 1000 % 60,
                  inDay % 1000);
    return text;
}

nlohmann::json shift(const nlohmann::json& value, double seconds) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text.size() < 20 || text[4] != '-' || text[10] != 'T') return value;
        const std::optional<double> date = parseDate(text);
        return date ? nlohmann::json(formatDate(*date + seconds)) : value;
    }
    if (value.is_object()) {
        nlohmann::json moved = nlohmann::json::object();
        for (const auto& [key, member] : value.items()) moved[key] = shift(member, seconds);
        return moved;
    }
    if (value.is_array()) {
        nlohmann::json moved = nlohmann::json::array();
        for (const nlohmann::json& element : value) moved.push_back(shift(element, seconds));
        return moved;
    }
    return value;
}

std::optional<Card> payload(const Place& place, std::string_view name, const std::vector<std::string>& arguments,
                            double now) {
    if (name.starts_with("pip.")) {
        if (const std::optional<PipMood> mood = pipMoodFromRaw(name.substr(4))) return pet(*mood, now);
    }
    if (name == "awake.on" || name == "awake.off") {
        TimeFixtures::KeepAwakeShown shown;
        if (name == "awake.on") shown.state = KeepAwakeState{now, std::nullopt, std::nullopt};
        return Card{TimeFixtures::keepAwakeCard(shown, now), TimeFixtures::keepAwakeSource()};
    }
    if (name == "meeting.soon") return meeting(MeetingPlanner::Phase::soon, now);
    if (name == "meeting.starting") return meeting(MeetingPlanner::Phase::starting, now);
    if (name == "checklist") {
        Vesk card = checklist(tickedArgument(arguments), now);
        return Card{std::move(card.payload), std::move(card.source)};
    }
    if (name == "nvda" || name == "btc") {
        Vesk card = market(name, priceArgument(arguments), now);
        return Card{std::move(card.payload), std::move(card.source)};
    }
    return fromPack(place, name, now);
}

Vesk usage(double now) {
    std::unique_ptr<icu::Calendar> calendar = makeCalendar();
    std::optional<double> midday, weekly;
    if (calendar) {
        calendar->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
        midday = wallTime(*calendar, now, 0, 13);
        for (int day = 0; day <= 7 && !weekly; ++day) {
            const std::optional<double> at = wallTime(*calendar, now, day, 9);
            UErrorCode status = U_ZERO_ERROR;
            if (at && *at > now && calendar->get(UCAL_DAY_OF_WEEK, status) == UCAL_TUESDAY && U_SUCCESS(status))
                weekly = at;
        }
    }
    const double session = midday.value_or(now + 7200);
    const double week = weekly.value_or(now + 345600);
    std::vector<Meter> meters = CodexUsage::headlineFirst(
        {meter("Session", 0.38, session), meter("Week", 0.24, week), meter("Fable", 0.08, week)});
    const UsageReading reading{UsageProvider::claude, "Max 5x", std::move(meters), std::nullopt, true, now};
    return sceneCard(UsagePayloads::reading(reading, now).payload(UsageFixtures::source().id, 1, now),
                     UsageFixtures::source(), now);
}

Vesk checklist(long long ticked, double now) {
    const char* titles[] = {"Send the launch post", "Reply to Maya about the offsite", "Book flights to Lisbon",
                            "Renew passport photos"};
    ChecklistContent list;
    for (long long i = 0; i < 4; ++i) {
        ChecklistItem item;
        item.id = std::to_string(i + 1);
        item.title = titles[i];
        if (i < ticked) item.done = true;
        list.items.push_back(std::move(item));
    }
    list.addable = true;
    list.editable = true;
    list.placeholder = "Add an item";
    ShownVesk shown;
    shown.title = "Checklist";
    shown.icon = "checklist";
    shown.content = std::move(list);
    const SourceDescriptor& descriptor = BuiltinDescriptors::checklist();
    return sceneCard(shown.payload(cardID(descriptor.id, "list"), now),
                     VeskSource{descriptor.id, "Checklist", descriptor.icon, std::nullopt}, now);
}

Vesk market(std::string_view name, double price, double now) {
    VeskPayload payload;
    if (name == "nvda") {
        payload.v = 1;
        payload.id = "dev.nimbril.markets/NVDA";
        payload.seq = 1;
        payload.emittedAt = now;
        payload.state = VeskState::Running;
        payload.title = "NVDA";
        payload.subtitle = "NVIDIA \u00b7 since yesterday\u2019s close";
        payload.icon = "chart.line.uptrend.xyaxis";
        payload.content = StatContent{TypedValue::currency(price, "USD"), TypedValue::currency(178.02, "USD"),
                                      std::nullopt, "today", std::nullopt};
    } else {
        payload = Fixtures::btc(now);
        payload.content = StatContent{TypedValue::currency(price, "USD"), TypedValue::currency(63980, "USD"),
                                      std::nullopt, "24h", std::nullopt};
    }
    return sceneCard(std::move(payload), kMarkets, now);
}

double timerLeft(double now, const std::optional<std::string>& end) {
    if (!end) return 2832;
    double value = 0;
    const auto [stop, error] = std::from_chars(end->data(), end->data() + end->size(), value);
    // A number that never ends (inf, nan) is no end time.
    if (error != std::errc() || stop != end->data() + end->size() || end->empty() || !std::isfinite(value)) return 2832;
    return std::max(60.0, value - now);
}

double timerLeft(double now) { return timerLeft(now, environment("PROMO_TIMER_END")); }

}  // namespace nimbril::PromoPack
