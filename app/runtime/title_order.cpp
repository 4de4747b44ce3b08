#include "app/runtime/title_order.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>

#include <memory>
#include <string_view>

namespace nimbril {

struct TitleOrder::Collator {
    std::unique_ptr<icu::Collator> collator;
};

TitleOrder::TitleOrder(Digits digits) : m_collator(std::make_unique<Collator>()) {
    // The C locale's collation orders every capital before every small letter; a person
    // without a locale of their own gets the common order instead.
    icu::Locale locale = icu::Locale::getDefault();
    if (std::string_view(locale.getVariant()) == "POSIX") locale = icu::Locale::getRoot();
    UErrorCode status = U_ZERO_ERROR;
    m_collator->collator.reset(icu::Collator::createInstance(locale, status));
    if (U_FAILURE(status) || !m_collator->collator) {
        status = U_ZERO_ERROR;
        m_collator->collator.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    }
    if (!m_collator->collator) return;
    // Secondary strength tells accents apart but not case.
    m_collator->collator->setStrength(icu::Collator::SECONDARY);
    status = U_ZERO_ERROR;
    m_collator->collator->setAttribute(UCOL_NUMERIC_COLLATION, digits == Digits::byValue ? UCOL_ON : UCOL_OFF, status);
}

TitleOrder::~TitleOrder() = default;

int TitleOrder::compare(std::string_view a, std::string_view b) const {
    if (!m_collator->collator) return a.compare(b);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result =
        m_collator->collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                          icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    if (U_FAILURE(status)) return a.compare(b);
    return static_cast<int>(result);
}

}  // namespace nimbril
