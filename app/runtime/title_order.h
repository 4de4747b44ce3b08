#pragma once

#include <memory>
#include <string_view>

namespace nimbril {

// Orders names the way a file manager lists them: case-insensitive, runs of digits by their
// value ("alpha 2" before "Alpha 10"), letters by the person's locale. Digits can also be taken
// as text, one character at a time, as a plain localized comparison does.
class TitleOrder {
public:
    enum class Digits { byValue, asText };

    explicit TitleOrder(Digits digits = Digits::byValue);
    ~TitleOrder();
    TitleOrder(const TitleOrder&) = delete;
    TitleOrder& operator=(const TitleOrder&) = delete;

    // Negative, zero or positive as `a` sorts before, with or after `b`.
    int compare(std::string_view a, std::string_view b) const;
    bool operator()(std::string_view a, std::string_view b) const { return compare(a, b) < 0; }

private:
    struct Collator;
    std::unique_ptr<Collator> m_collator;
};

}  // namespace nimbril
