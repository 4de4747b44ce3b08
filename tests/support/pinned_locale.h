#pragma once
// ICU's default locale, and its default time zone when one is named, pinned for one test.

#include <memory>
#include <string>

#include <unicode/locid.h>
#include <unicode/timezone.h>

namespace nimbril::testing {

// Sets ICU's default locale (and zone) while it lives, then puts the previous ones back. A test
// asserts `pinned()` (or the zone with `defaultZone()`), so a pin that did not take fails it.
class PinnedLocale {
public:
    explicit PinnedLocale(const char* locale, const char* zone = nullptr)
        : m_locale(icu::Locale::getDefault()), m_zone(icu::TimeZone::createDefault()) {
        set(locale, zone);
        m_pinned = std::string(icu::Locale::getDefault().getName()) == locale;
    }
    ~PinnedLocale() {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(m_locale, status);
        icu::TimeZone::adoptDefault(m_zone.release());
    }
    PinnedLocale(const PinnedLocale&) = delete;
    PinnedLocale& operator=(const PinnedLocale&) = delete;

    // Whether the locale took.
    bool pinned() const { return m_pinned; }

    // The id of ICU's default time zone, to check that a pin took.
    static std::string defaultZone() {
        icu::UnicodeString zone;
        std::unique_ptr<icu::TimeZone>(icu::TimeZone::createDefault())->getID(zone);
        std::string id;
        zone.toUTF8String(id);
        return id;
    }

    static void set(const char* locale, const char* zone) {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale(locale), status);
        if (zone) icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(zone));
    }

private:
    icu::Locale m_locale;
    std::unique_ptr<icu::TimeZone> m_zone;
    bool m_pinned = false;
};

}  // namespace nimbril::testing
