#pragma once
// The process's numeric locale switched to de_DE.UTF-8 (decimal comma) for one test, and back.
// The locale comes from the build tree (NIMBRIL_TEST_LOCPATH); a test asserts tookEffect(), so a
// missing locale fails the test instead of letting it pass under "C".

#include <clocale>
#include <cstdlib>
#include <iostream>
#include <string>

namespace nimbril::testing {

class CommaDecimalLocale {
public:
    static constexpr const char* kName = "de_DE.UTF-8";

    CommaDecimalLocale() {
        const char* previous = std::setlocale(LC_NUMERIC, nullptr);
        m_saved = previous ? previous : "C";
#ifdef NIMBRIL_TEST_LOCPATH
        ::setenv("LOCPATH", NIMBRIL_TEST_LOCPATH, 1);
#endif
        const char* set = std::setlocale(LC_NUMERIC, kName);
        m_tookEffect = set != nullptr && std::string(std::localeconv()->decimal_point) == ",";
        if (m_tookEffect) std::cout << "[ locale   ] LC_NUMERIC=" << set << " (decimal comma)" << std::endl;
    }
    ~CommaDecimalLocale() { std::setlocale(LC_NUMERIC, m_saved.c_str()); }
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    // Whether the C library now writes and reads "1,5" for one and a half.
    bool tookEffect() const { return m_tookEffect; }

private:
    std::string m_saved;
    bool m_tookEffect = false;
};

}  // namespace nimbril::testing
