#pragma once
// Helpers for tests of the system's events: instants written as UTC dates, and ICU's current zone
// or the host's zone (TZ) set for one test.

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include <unicode/timezone.h>

namespace nimbril::testing {

// Seconds since 1970 of a UTC date and time.
inline double utc(int year, int month, int day, int hour = 0, int minute = 0) {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    return static_cast<double>(::timegm(&fields));
}

// Makes a zone ICU's current one while it lives, and puts the previous one back.
class CurrentZone {
public:
    explicit CurrentZone(const char* id) : m_previous(icu::TimeZone::createDefault()) { set(id); }
    ~CurrentZone() { icu::TimeZone::adoptDefault(m_previous.release()); }
    CurrentZone(const CurrentZone&) = delete;
    CurrentZone& operator=(const CurrentZone&) = delete;

    static void set(const char* id) { icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(id)); }
    static std::string id() {
        std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
        icu::UnicodeString name;
        std::string text;
        zone->getID(name).toUTF8String(text);
        return text;
    }

private:
    std::unique_ptr<icu::TimeZone> m_previous;
};

// Sets TZ for one test and puts the previous value back.
class HostZone {
public:
    explicit HostZone(const char* zone) {
        if (const char* previous = std::getenv("TZ")) m_previous = previous;
        ::setenv("TZ", zone, 1);
    }
    ~HostZone() {
        if (m_previous)
            ::setenv("TZ", m_previous->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> m_previous;
};

}  // namespace nimbril::testing
