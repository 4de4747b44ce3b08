#include "app/system/preference_definition.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace preference_definition_test {

TEST(PreferenceDefinition, OfferedOnCardsByNameOrNamePrefix) {
    struct Case {
        std::optional<std::vector<std::string>> vesks;
        const char* cardId;
        bool offered;
    };
    using List = std::vector<std::string>;
    const Case cases[] = {
        {std::nullopt, "dev.a.b/anything", true},
        {List{"repo"}, "dev.a.b/repo", true},
        {List{"repo"}, "dev.a.b/repo-nimbril", true},
        {List{"repo"}, "dev.a.b/pr-1", false},
        {List{"pr-", "repo"}, "dev.a.b/pr-1", true},
        {List{"repo"}, "repo", true},
        {List{"b/c"}, "a/b/c", true},
        {List{"a"}, "a/b", false},
        {List{}, "dev.a.b/repo", false},
        {List{""}, "dev.a.b/repo", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cardId);
        PreferenceDefinition definition;
        definition.vesks = c.vesks;
        EXPECT_EQ(definition.isOfferedOn(c.cardId), c.offered);
    }
}

TEST(PreferenceDefinition, KindNamesReadBackExactly) {
    using Kind = PreferenceDefinition::Kind;
    for (const Kind kind : {Kind::textfield, Kind::password, Kind::checkbox, Kind::dropdown, Kind::number})
        EXPECT_EQ(preferenceKindNamed(name(kind)), kind);
    EXPECT_EQ(preferenceKindNamed("Textfield"), std::nullopt);
    EXPECT_EQ(preferenceKindNamed("slider"), std::nullopt);
}

}  // namespace preference_definition_test
}  // namespace nimbril
