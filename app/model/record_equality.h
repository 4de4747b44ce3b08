#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/model/unicode_text.h"

namespace nimbril {

// Field comparison shared by the records' equality: texts by canonical equivalence, reals by
// value (a NaN equals nothing), an absent optional only equal to an absent one, lists element
// by element.
inline bool equalField(const std::string& a, const std::string& b) { return sameText(a, b); }

template <typename T>
bool equalField(const T& a, const T& b) {
    return a == b;
}

template <typename T>
bool equalField(const std::optional<T>& a, const std::optional<T>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || equalField(*a, *b);
}

template <typename T>
bool equalField(const std::vector<T>& a, const std::vector<T>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!equalField(a[i], b[i])) return false;
    return true;
}

}  // namespace nimbril
