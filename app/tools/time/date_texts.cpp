#include "app/tools/time/date_texts.h"

#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>

#include "app/base/icu_calendar.h"

namespace nimbril::DateTexts {
namespace {

std::string utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// ICU's own earliest moment: a change date there makes its Gregorian calendar proleptic.
constexpr UDate kEarliestMoment = -184303902528000000.0;

// ISO 8601 counts every year by the Gregorian rules, however far back, and so do the dates shown
// beside it; ICU's calendars turn Julian before October 1582 unless told otherwise. Calendars of
// other kinds (a locale's own) are left as they are.
void countGregorianThroughout(icu::DateFormat& format) {
    const auto* gregorian = dynamic_cast<const icu::GregorianCalendar*>(format.getCalendar());
    if (!gregorian) return;
    std::unique_ptr<icu::GregorianCalendar> proleptic(gregorian->clone());
    UErrorCode status = U_ZERO_ERROR;
    proleptic->setGregorianChange(kEarliestMoment, status);
    if (U_SUCCESS(status)) format.adoptCalendar(proleptic.release());
}

}  // namespace

std::unique_ptr<icu::TimeZone> zoneNamed(std::string_view id) {
    if (id.empty()) return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createDefault());
    std::unique_ptr<icu::TimeZone> zone(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(icu::StringPiece(id.data(), int32_t(id.size())))));
    if (!zone || *zone == icu::TimeZone::getUnknown())
        return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createDefault());
    return zone;
}

icu::Locale localeNamed(std::string_view id) {
    return id.empty() ? icu::Locale::getDefault() : icu::Locale(std::string(id).c_str());
}

std::string styled(double date, icu::DateFormat::EStyle dateStyle, icu::DateFormat::EStyle timeStyle,
                   std::string_view timeZone, std::string_view locale) {
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateTimeInstance(dateStyle, timeStyle, localeNamed(locale)));
    if (!format) return {};
    countGregorianThroughout(*format);
    format->adoptTimeZone(zoneNamed(timeZone).release());
    icu::UnicodeString out;
    format->format(toUDate(date), out);
    return utf8(out);
}

std::string zoneAbbreviation(double date, std::string_view timeZone, std::string_view locale) {
    std::unique_ptr<icu::TimeZone> zone = zoneNamed(timeZone);
    icu::UnicodeString id;
    zone->getID(id);
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(icu::UnicodeString(u"z"), localeNamed(locale), status);
    if (U_FAILURE(status)) return utf8(id);
    countGregorianThroughout(format);
    format.adoptTimeZone(zone.release());
    icu::UnicodeString out;
    format.format(toUDate(date), out);
    return out.isEmpty() ? utf8(id) : utf8(out);
}

std::optional<double> parsedWithPattern(std::string_view text, const char* pattern, const icu::TimeZone& zone) {
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(icu::UnicodeString(pattern, -1, US_INV), icu::Locale("en_US_POSIX"), status);
    if (U_FAILURE(status)) return std::nullopt;
    countGregorianThroughout(format);
    format.setTimeZone(zone);
    format.setLenient(false);
    const icu::UnicodeString source = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    icu::ParsePosition position(0);
    const UDate parsed = format.parse(source, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != source.length()) return std::nullopt;
    return fromUDate(parsed);
}

}  // namespace nimbril::DateTexts
