#include "app/tools/time/date_phrases.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <unicode/gregocal.h>

#include "app/base/ascii.h"
#include "app/base/icu_calendar.h"
#include "app/base/whole_number.h"
#include "app/tools/time/date_texts.h"

namespace nimbril::DatePhrases {
namespace {

constexpr double kPhraseLimitSeconds = 253402300800.0;
// Beyond this many units a distance leaves the years people mean.
constexpr std::int64_t kMostUnits = 100000;

using Tokens = std::vector<std::string>;

struct TimeOfDay {
    int hour = 0;
    int minute = 0;
};

enum class Step { seconds, days, months, years };

struct Unit {
    const char* word;
    Step step;
    double size;  // seconds of one, or days of one for calendar days
};

constexpr Unit kUnits[] = {
    {"second", Step::seconds, 1}, {"sec", Step::seconds, 1},     {"minute", Step::seconds, 60},
    {"min", Step::seconds, 60},   {"hour", Step::seconds, 3600}, {"hr", Step::seconds, 3600},
    {"day", Step::days, 1},       {"week", Step::days, 7},       {"month", Step::months, 1},
    {"year", Step::years, 1},     {"yr", Step::years, 1},
};

constexpr const char* kWeekdays[][3] = {
    {"sunday", "sun", nullptr},    {"monday", "mon", nullptr},   {"tuesday", "tue", "tues"},
    {"wednesday", "wed", nullptr}, {"thursday", "thu", "thurs"}, {"friday", "fri", nullptr},
    {"saturday", "sat", nullptr},
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Lower-cased words split at spaces and commas, with "9am" cut into "9" and "am"; none for text
// that is not ASCII.
std::optional<Tokens> tokens(std::string_view text) {
    Tokens out;
    std::string word;
    const auto flush = [&] {
        if (word.empty()) return;
        const std::size_t n = word.size();
        if (n > 2 && (word.ends_with("am") || word.ends_with("pm")) && isDigit(word[n - 3])) {
            out.push_back(word.substr(0, n - 2));
            out.push_back(word.substr(n - 2));
        } else {
            out.push_back(word);
        }
        word.clear();
    };
    for (char c : asciiLowercased(text)) {
        if (static_cast<unsigned char>(c) >= 0x80) return std::nullopt;
        if (c == ' ' || c == '\t' || c == ',')
            flush();
        else
            word.push_back(c);
    }
    flush();
    return out;
}

std::optional<int> number(std::string_view word, int most) {
    if (word.size() > 6) return std::nullopt;
    const auto value = naturalNumber<int>(word);
    if (!value || *value > most) return std::nullopt;
    return value;
}

// ICU's day of the week (Sunday 1) of a weekday name.
std::optional<int> weekday(std::string_view word) {
    for (int day = 0; day < 7; ++day)
        for (const char* name : kWeekdays[day])
            if (name && word == name) return day + 1;
    return std::nullopt;
}

const Unit* unitNamed(std::string_view word) {
    for (const Unit& unit : kUnits) {
        const std::string_view name = unit.word;
        if (word == name || (word.size() == name.size() + 1 && word.starts_with(name) && word.back() == 's'))
            return &unit;
    }
    return nullptr;
}

class Reader {
public:
    Reader(Tokens words, double now, std::string_view timeZone) : m_words(std::move(words)), m_now(now) {
        UErrorCode status = U_ZERO_ERROR;
        m_calendar = std::make_unique<icu::GregorianCalendar>(DateTexts::zoneNamed(timeZone).release(),
                                                              icu::Locale("en_US_POSIX"), status);
        if (U_FAILURE(status)) m_calendar.reset();
    }

    std::optional<double> read() {
        if (!m_calendar || m_words.empty()) return std::nullopt;
        if (auto moment = distance()) return moment;
        return dayAndTime();
    }

private:
    // "in 3 days", "2 weeks ago".
    std::optional<double> distance() {
        int sign = 0;
        std::size_t countAt = 0;
        if (m_words.size() == 3 && m_words[0] == "in") {
            sign = 1;
            countAt = 1;
        } else if (m_words.size() == 3 && m_words[2] == "ago") {
            sign = -1;
            countAt = 0;
        } else {
            return std::nullopt;
        }
        const std::string& countWord = m_words[countAt];
        std::optional<int> count = countWord == "a" || countWord == "an" || countWord == "one"
                                       ? std::optional<int>(1)
                                       : number(countWord, static_cast<int>(kMostUnits));
        const Unit* unit = unitNamed(m_words[countAt + 1]);
        if (!count || !unit) return std::nullopt;
        const int signedCount = sign * *count;
        if (unit->step == Step::seconds) return within(m_now + signedCount * unit->size);
        startAtNow();
        UErrorCode status = U_ZERO_ERROR;
        switch (unit->step) {
            case Step::days:
                m_calendar->add(UCAL_DATE, signedCount * static_cast<int>(unit->size), status);
                break;
            case Step::months:
                m_calendar->add(UCAL_MONTH, signedCount, status);
                break;
            case Step::years:
                m_calendar->add(UCAL_YEAR, signedCount, status);
                break;
            case Step::seconds:
                break;
        }
        return calendarMoment(status);
    }

    // "tomorrow", "next friday at 9am", "9:30pm", "5pm fri".
    std::optional<double> dayAndTime() {
        std::size_t at = 0;
        std::optional<int> days = day(at);
        if (at < m_words.size() && m_words[at] == "at") ++at;
        const std::optional<TimeOfDay> clock = time(at);
        if (!days && clock) days = day(at);
        if (at != m_words.size() || (!days && !clock)) return std::nullopt;
        startAtNow();
        UErrorCode status = U_ZERO_ERROR;
        if (days) m_calendar->add(UCAL_DATE, *days, status);
        const TimeOfDay chosen = clock.value_or(TimeOfDay{12, 0});
        m_calendar->set(UCAL_HOUR_OF_DAY, chosen.hour);
        m_calendar->set(UCAL_MINUTE, chosen.minute);
        m_calendar->set(UCAL_SECOND, 0);
        m_calendar->set(UCAL_MILLISECOND, 0);
        return calendarMoment(status);
    }

    // Days from today of the day named at `at`, moving past it.
    std::optional<int> day(std::size_t& at) {
        if (at >= m_words.size()) return std::nullopt;
        const std::string& word = m_words[at];
        if (word == "today" || word == "tomorrow" || word == "yesterday") {
            ++at;
            return word == "today" ? 0 : word == "tomorrow" ? 1 : -1;
        }
        std::string_view which;
        std::size_t nameAt = at;
        if (word == "this" || word == "next" || word == "last") {
            which = word;
            ++nameAt;
        }
        if (nameAt >= m_words.size()) return std::nullopt;
        const std::optional<int> target = weekday(m_words[nameAt]);
        if (!target) return std::nullopt;
        startAtNow();
        UErrorCode status = U_ZERO_ERROR;
        const int today = m_calendar->get(UCAL_DAY_OF_WEEK, status);
        if (U_FAILURE(status)) return std::nullopt;
        at = nameAt + 1;
        if (which == "last") {
            const int back = (today - *target + 7) % 7;
            return -(back == 0 ? 7 : back);
        }
        const int ahead = (*target - today + 7) % 7;
        return which == "next" && ahead == 0 ? 7 : ahead;
    }

    // The time of day at `at`, moving past it.
    std::optional<TimeOfDay> time(std::size_t& at) {
        if (at >= m_words.size()) return std::nullopt;
        const std::string& word = m_words[at];
        if (word == "noon" || word == "midnight") {
            ++at;
            return TimeOfDay{word == "noon" ? 12 : 0, 0};
        }
        const std::size_t colon = word.find(':');
        const std::optional<int> hour = number(word.substr(0, colon), 23);
        std::optional<int> minute = 0;
        if (colon != std::string::npos) {
            const std::string minutes = word.substr(colon + 1);
            minute = minutes.size() == 2 ? number(minutes, 59) : std::nullopt;
        }
        if (!hour || !minute) return std::nullopt;
        const bool hasMeridiem = at + 1 < m_words.size() && (m_words[at + 1] == "am" || m_words[at + 1] == "pm");
        if (hasMeridiem) {
            if (*hour < 1 || *hour > 12) return std::nullopt;
            const bool afternoon = m_words[at + 1] == "pm";
            at += 2;
            return TimeOfDay{*hour % 12 + (afternoon ? 12 : 0), *minute};
        }
        // A bare number is not a time; "21:00" is.
        if (colon == std::string::npos) return std::nullopt;
        ++at;
        return TimeOfDay{*hour, *minute};
    }

    void startAtNow() {
        UErrorCode status = U_ZERO_ERROR;
        m_calendar->setTime(toUDate(m_now), status);
    }

    std::optional<double> calendarMoment(UErrorCode status) {
        if (U_FAILURE(status)) return std::nullopt;
        const UDate moment = m_calendar->getTime(status);
        if (U_FAILURE(status)) return std::nullopt;
        return within(fromUDate(moment));
    }

    static std::optional<double> within(double moment) {
        if (!(std::fabs(moment) < kPhraseLimitSeconds)) return std::nullopt;
        return moment;
    }

    Tokens m_words;
    double m_now;
    std::unique_ptr<icu::Calendar> m_calendar;
};

std::optional<double> readAll(std::string_view text, double now, std::string_view timeZone) {
    std::optional<Tokens> words = tokens(text);
    if (!words) return std::nullopt;
    return Reader(std::move(*words), now, timeZone).read();
}

bool isPunctuation(char c) {
    return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') || (c >= '{' && c <= '~');
}

}  // namespace

std::optional<double> read(std::string_view text, double now, std::string_view timeZone) {
    // Beyond a few words this is a sentence, not a date.
    if (text.empty() || text.size() > 64 || !std::isfinite(now)) return std::nullopt;
    if (auto moment = readAll(text, now, timeZone)) return moment;
    // A date may stand with one mark beside it, as in "tomorrow 9am." or "(friday".
    if (text.size() > 1 && isPunctuation(text.back()))
        if (auto moment = readAll(text.substr(0, text.size() - 1), now, timeZone)) return moment;
    if (text.size() > 1 && isPunctuation(text.front())) return readAll(text.substr(1), now, timeZone);
    return std::nullopt;
}

}  // namespace nimbril::DatePhrases
