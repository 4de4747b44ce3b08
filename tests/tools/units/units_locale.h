#pragma once
// ICU's default locale switched for one test and back; the switch is checked, so a locale that
// does not take does not let a test pass under another one.

#include <string>

#include <unicode/locid.h>

namespace nimbril::testing {

class DefaultIcuLocale {
public:
    explicit DefaultIcuLocale(const char* name) : m_saved(icu::Locale::getDefault()) {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale(name), status);
        m_tookEffect = U_SUCCESS(status) && std::string(icu::Locale::getDefault().getName()) == name;
    }
    ~DefaultIcuLocale() {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(m_saved, status);
    }
    DefaultIcuLocale(const DefaultIcuLocale&) = delete;
    DefaultIcuLocale& operator=(const DefaultIcuLocale&) = delete;

    bool tookEffect() const { return m_tookEffect; }

private:
    icu::Locale m_saved;
    bool m_tookEffect = false;
};

}  // namespace nimbril::testing
