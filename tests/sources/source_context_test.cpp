#include <gtest/gtest.h>

#include <filesystem>

#include "app/platform/clock.h"
#include "app/sources/builtin_descriptors.h"
#include "app/sources/source_context.h"
#include "app/sources/source_state_suite.h"
#include "app/system/defaults_suites.h"
#include "app/platform/defaults/memory_defaults_store.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "app/system/preferences_store.h"
#include "tests/support/temp_folder.h"

namespace nimbril {
namespace source_context_test {

// A saved record of a source; the older form below no longer decodes as it.
struct Saved {
    std::string name;
    int count = 0;
    friend bool operator==(const Saved&, const Saved&) = default;
};
void to_json(nlohmann::json& json, const Saved& saved) { json = {{"name", saved.name}, {"count", saved.count}}; }
void from_json(const nlohmann::json& json, Saved& saved) {
    json.at("name").get_to(saved.name);
    json.at("count").get_to(saved.count);
}

class SourceContextTest : public ::testing::Test {
protected:
    std::shared_ptr<SourceContext> make(std::shared_ptr<DefaultsStore> state, std::string id = "builtin.calendar") {
        SourceContext::Setup setup;
        setup.source = VeskSource{id, "Calendar", "calendar", IconTint::Red};
        setup.receive = [this](VeskMessage message, const VeskSource& from) {
            EXPECT_EQ(from.id, "builtin.calendar");
            sent.push_back(std::move(message));
        };
        setup.preferenceDefinitions = BuiltinDescriptors::calendar().preferences;
        setup.preferences = preferences;
        setup.state = std::move(state);
        setup.clock = &clock;
        return std::make_shared<SourceContext>(std::move(setup));
    }

    // "update <id> <seq>" or "remove <id>" for each message sent.
    std::vector<std::string> sentLines() const {
        std::vector<std::string> lines;
        for (const auto& message : sent) {
            if (const auto* update = std::get_if<VeskUpdate>(&message))
                lines.push_back("update " + update->payload.id + " " + std::to_string(update->payload.seq));
            else if (const auto* remove = std::get_if<VeskRemove>(&message))
                lines.push_back("remove " + remove->id);
            else
                lines.push_back("end");
        }
        return lines;
    }

    ManualClock clock{1000};
    std::shared_ptr<MemorySecretsStore> secrets = std::make_shared<MemorySecretsStore>();
    std::shared_ptr<MemoryDefaultsStore> preferenceSuite = std::make_shared<MemoryDefaultsStore>();
    std::shared_ptr<PreferencesStore> preferences = std::make_shared<PreferencesStore>(preferenceSuite, secrets);
    std::shared_ptr<MemoryDefaultsStore> state = std::make_shared<MemoryDefaultsStore>();
    std::vector<VeskMessage> sent;
};

VeskDraft draft(std::string key) {
    VeskDraft made;
    made.key = std::move(key);
    made.title = "Card";
    made.content = messageStatContent();
    return made;
}

TEST_F(SourceContextTest, ShowingStampsIdsAndOneRisingSequenceForAllCards) {
    auto context = make(state);
    context->show(draft("a"));
    clock.advance(5);
    context->show(draft("b"));
    context->show("a", ShownVesk{VeskState::Idle, "Again", {}, {}, messageStatContent(), {}, {}, "2m"});
    EXPECT_EQ(sentLines(), (std::vector<std::string>{"update builtin.calendar/a 1", "update builtin.calendar/b 2",
                                                     "update builtin.calendar/a 3"}));
    EXPECT_EQ(context->liveKeys(), (std::set<std::string>{"a", "b"}));
    EXPECT_EQ(std::get<VeskUpdate>(sent[0]).payload.emittedAt, 1000);
    const VeskPayload& shown = std::get<VeskUpdate>(sent[2]).payload;
    EXPECT_EQ(shown.emittedAt, 1005);
    EXPECT_EQ(shown.short_, "2m");
    EXPECT_EQ(shown.relay, VeskPayload::Relay::Deny);
}

TEST_F(SourceContextTest, RemovingSendsEvenForUnknownKeysAndRemoveAllOnlyOnce) {
    auto context = make(state);
    context->show(draft("a"));
    context->show(draft("b"));
    context->remove("never-shown");
    context->remove("a");
    sent.clear();
    context->removeAll();
    context->removeAll();
    EXPECT_EQ(sentLines(), (std::vector<std::string>{"remove builtin.calendar/b"}));
    EXPECT_TRUE(context->liveKeys().empty());
}

TEST_F(SourceContextTest, DetachedContextSendsNothing) {
    auto context = make(state);
    context->detach();
    context->show(draft("late"));
    context->remove("late");
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(context->others().empty());
    context->openSettings();  // nothing set and nothing happens
}

TEST_F(SourceContextTest, OptionsReadStoredValuesThenDefaultsThenNothing) {
    auto context = make(state);
    EXPECT_EQ(context->preference("lead"), PreferenceValue(std::string("15")));
    EXPECT_EQ(context->preference("month"), PreferenceValue(true));
    EXPECT_EQ(context->preference("undeclared"), std::nullopt);

    preferences->setValue(PreferenceValue(std::string("30")), "lead", "builtin.calendar",
                          BuiltinDescriptors::calendar().preference("lead"));
    preferences->setValue(PreferenceValue(std::string("kept")), "undeclared", "builtin.calendar", nullptr);
    EXPECT_EQ(context->preference("lead"), PreferenceValue(std::string("30")));
    EXPECT_EQ(context->preference("undeclared"), PreferenceValue(std::string("kept")));
}

TEST_F(SourceContextTest, PasswordOptionsComeFromTheSecretsStore) {
    SourceContext::Setup setup;
    setup.source = VeskSource{"builtin.usage", "AI Usage", std::nullopt, std::nullopt};
    setup.preferenceDefinitions = BuiltinDescriptors::usage().preferences;
    setup.preferences = preferences;
    SourceContext context(std::move(setup));

    EXPECT_EQ(context.preference("anthropicAdminKey"), std::nullopt);
    ASSERT_TRUE(secrets->write("sk-ant-admin-secret", "anthropicAdminKey", "builtin.usage"));
    EXPECT_EQ(context.preference("anthropicAdminKey"), PreferenceValue(std::string("sk-ant-admin-secret")));
    EXPECT_TRUE(preferenceSuite->keys().empty()) << "a password never goes to the defaults suite";
}

TEST_F(SourceContextTest, StateIsSavedUnderTheSourceIdAsCompactJson) {
    auto context = make(state);
    context->save(Saved{"focus", 3}, "session");
    EXPECT_EQ(state->dataValue("builtin.calendar.session"), DefaultsData{R"({"count":3,"name":"focus"})"});
    EXPECT_EQ(context->load<Saved>("session"), (Saved{"focus", 3}));
    EXPECT_EQ(context->load<Saved>("missing"), std::nullopt);

    context->save(std::optional<Saved>{}, "session");
    EXPECT_FALSE(state->contains("builtin.calendar.session"));
    EXPECT_EQ(context->load<Saved>("session"), std::nullopt);
}

TEST_F(SourceContextTest, ValuesThatCannotBeEncodedRemoveTheEntry) {
    auto context = make(state);
    context->save(1.5, "number");
    context->save(std::numeric_limits<double>::quiet_NaN(), "number");
    EXPECT_FALSE(state->contains("builtin.calendar.number"));

    context->save(std::string("ok"), "text");
    context->save(std::string("\xff\xfe"), "text");
    EXPECT_FALSE(state->contains("builtin.calendar.text"));
}

TEST_F(SourceContextTest, StateOfAnOlderShapeReadsAsNothingAndStaysInPlace) {
    state->set("builtin.calendar.session", DefaultsData{R"({"name":"focus"})"});
    state->set("builtin.calendar.broken", DefaultsData{"{not json"});
    auto context = make(state);
    EXPECT_EQ(context->load<Saved>("session"), std::nullopt);
    EXPECT_EQ(context->load<Saved>("broken"), std::nullopt);
    EXPECT_EQ(state->dataValue("builtin.calendar.session"), DefaultsData{R"({"name":"focus"})"});
}

TEST_F(SourceContextTest, InstantsAreSavedAsSecondsSince2001) {
    auto context = make(state);
    context->save(SavedInstant{978307200.0 + 60}, "since");
    EXPECT_EQ(state->dataValue("builtin.calendar.since"), DefaultsData{"60.0"});
    EXPECT_EQ(context->load<SavedInstant>("since"), SavedInstant{978307260.0});
}

using SourceStateSuiteTest = testing::TempFolderTest;

TEST_F(SourceStateSuiteTest, ProfilesKeepTheirStateInTheirOwnSuite) {
    EXPECT_EQ(sourceStateSuiteName(std::nullopt), "app.nimbril.mac.sources");
    EXPECT_EQ(sourceStateSuiteName("work"), "app.nimbril.mac.sources.profile.work");

    SourceContext::Setup setup;
    setup.source = VeskSource{"builtin.timer", "Timer", std::nullopt, std::nullopt};
    setup.state = openSourceStateSuite("work", folder);
    SourceContext(std::move(setup)).save(std::string("running"), "phase");

    EXPECT_TRUE(std::filesystem::exists(folder / "app.nimbril.mac.sources.profile.work.json"));
    EXPECT_FALSE(std::filesystem::exists(folder / "app.nimbril.mac.sources.json"));
}

}  // namespace source_context_test
}  // namespace nimbril
