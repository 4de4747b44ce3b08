#include "app/render/components/symbol_name.h"

#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace nimbril {
namespace symbol_name_test {

// A set of known symbols that remembers every question it was asked.
class KnownSymbols {
public:
    explicit KnownSymbols(std::set<std::string> names) : m_names(std::move(names)) {}
    SymbolName::Exists lookup() {
        return [this](std::string_view name) {
            ++m_asked[std::string(name)];
            return m_names.count(std::string(name)) > 0;
        };
    }
    int asked(const std::string& name) const {
        auto found = m_asked.find(name);
        return found == m_asked.end() ? 0 : found->second;
    }
    int askedInAll() const {
        int sum = 0;
        for (const auto& [name, count] : m_asked) sum += count;
        return sum;
    }

private:
    std::set<std::string> m_names;
    std::map<std::string, int> m_asked;
};

TEST(SymbolNameTest, OutlinesDropFillWhenThatNameExists) {
    KnownSymbols known({"circle", "circle.fill", "checkmark.circle", "bolt.fill", "star"});
    SymbolName symbols(known.lookup());
    struct Case {
        const char* name;
        const char* outline;
        const char* asked;  // the name the lookup was asked about, if any
    };
    const Case cases[] = {
        {"circle.fill", "circle", "circle"},
        {"checkmark.circle.fill", "checkmark.circle", "checkmark.circle"},
        {"bolt.fill", "bolt.fill", "bolt"},  // no outline: the name stays
        {"star.fill.fill", "star", "star"},  // every ".fill" goes
        {"xmark", "xmark", nullptr},         // nothing to drop, nothing asked
        {"", "", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(symbols.outline(c.name), c.outline) << c.name;
        if (c.asked) {
            EXPECT_EQ(known.asked(c.asked), 1) << c.name;
        }
    }
    const int asked = known.askedInAll();
    for (const Case& c : cases) EXPECT_EQ(symbols.outline(c.name), c.outline) << c.name;
    EXPECT_EQ(known.askedInAll(), asked) << "a second round answers from the cache";
}

TEST(SymbolNameTest, ExistingAsksOnceWhateverTheFallback) {
    KnownSymbols known({"wifi"});
    SymbolName symbols(known.lookup());
    EXPECT_EQ(symbols.existing("wifi", "circle"), "wifi");
    EXPECT_EQ(symbols.existing("antenna", "circle"), "circle");
    EXPECT_EQ(symbols.existing("antenna", "questionmark"), "questionmark");
    EXPECT_EQ(symbols.existing("wifi", "other"), "wifi");
    EXPECT_EQ(known.asked("antenna"), 1);
    EXPECT_EQ(known.asked("wifi"), 1);
    // The two questions keep separate caches: an outline asks about its own candidate.
    EXPECT_EQ(symbols.outline("wifi.fill"), "wifi");
    EXPECT_EQ(known.asked("wifi"), 2);
}

TEST(SymbolNameTest, TheSharedInstanceKnowsTheListedSymbols) {
    SymbolName& shared = SymbolName::shared();
    EXPECT_EQ(shared.outline("circle.fill"), "circle");
    EXPECT_EQ(shared.outline("creditcard.fill"), "creditcard.fill");
    EXPECT_EQ(shared.existing("wifi.slash", "circle"), "wifi.slash");
    EXPECT_EQ(shared.existing("not.a.symbol", "circle"), "circle");
}

}  // namespace symbol_name_test
}  // namespace nimbril
