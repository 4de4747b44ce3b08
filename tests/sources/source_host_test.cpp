#include <gtest/gtest.h>

#include "app/model/store/vesk_store.h"
#include "app/platform/log.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/destinations/system_destinations.h"
#include "app/platform/network/fake_http_client.h"
#include "app/platform/process/fake_child_process.h"
#include "app/platform/system_events/system_events.h"
#include "app/sources/builtin_sources.h"
#include "app/sources/source_host.h"
#include "app/sources/source_state_suite.h"
#include "app/base/icu_calendar.h"
#include "app/platform/defaults/memory_defaults_store.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "app/system/preferences_store.h"
#include "tests/sources/host_fakes.h"
#include "tests/sources/source_test_support.h"
#include "tests/support/temp_folder.h"

namespace nimbril {
namespace source_host_test {

using testing::JournalSource;
using testing::SourceJournal;

SourceDescriptor describe(std::string id, std::vector<PreferenceDefinition> preferences = {}) {
    SourceDescriptor descriptor;
    descriptor.id = std::move(id);
    descriptor.title = "Title of " + descriptor.id;
    descriptor.icon = "star";
    descriptor.color = IconTint::Teal;
    descriptor.preferences = std::move(preferences);
    return descriptor;
}

PreferenceDefinition numberOption(std::string name, double fallback) {
    PreferenceDefinition definition;
    definition.name = std::move(name);
    definition.title = "A number";
    definition.type = PreferenceDefinition::Kind::number;
    definition.defaultValue = fallback;
    return definition;
}

PreferenceDefinition passwordOption(std::string name) {
    PreferenceDefinition definition;
    definition.name = std::move(name);
    definition.title = "A key";
    definition.type = PreferenceDefinition::Kind::password;
    return definition;
}

// A host over a real store under a manual clock, with three journal sources and the
// in-memory preference, secret and state stores.
class SourceHostTest : public ::testing::Test, protected testing::HostFakes {
protected:
    SourceHostTest() : HostFakes(1736330400.0) {
        m_previousSink = setLogSink([this](const LogRecord& record) {
            if (record.category == "app.nimbril.mac.sources") logLines.push_back(record.message);
        });
    }
    ~SourceHostTest() override { setLogSink(m_previousSink); }

    std::vector<SourceType> types(JournalSource::Options options = {}) {
        std::vector<SourceType> list;
        for (const auto* id : {"builtin.timer", "builtin.battery", "builtin.clock"}) {
            list.push_back({describe(id, {numberOption("minutes", 25), passwordOption("token")}),
                            [journal = journal, options, this](std::shared_ptr<SourceContext> context,
                                                               const SourceServices& services, const SourceSupplies&) {
                                given.push_back(services);
                                return std::make_unique<JournalSource>(std::move(context), journal, options);
                            }});
        }
        // A second type claiming an id already taken never runs.
        list.push_back({describe("builtin.timer"),
                        [this](std::shared_ptr<SourceContext>, const SourceServices&,
                               const SourceSupplies&) -> std::unique_ptr<NativeSource> {
                            ADD_FAILURE() << "the second type of an id was made";
                            return nullptr;
                        }});
        return list;
    }

    std::unique_ptr<SourceHost> makeHost(std::function<std::shared_ptr<DefaultsStore>()> openState = nullptr) {
        return std::make_unique<SourceHost>(store, types(), preferences, hostServices(std::move(openState)));
    }

    std::vector<std::string> cardIDs() const {
        std::vector<std::string> ids;
        for (const auto& card : store.vesks()) ids.push_back(card->id());
        return ids;
    }

    VeskPtr card(const std::string& id) const { return store.vesk(id); }

    VeskAction action(std::string id, std::optional<std::string> itemID = std::nullopt) {
        VeskAction made;
        made.id = std::move(id);
        made.label = made.id;
        made.itemID = std::move(itemID);
        return made;
    }

    std::shared_ptr<SourceJournal> journal = std::make_shared<SourceJournal>();
    // The services each made source was handed, in order.
    std::vector<SourceServices> given;
    std::vector<std::string> logLines;

private:
    LogSink m_previousSink;
};

TEST_F(SourceHostTest, DescriptorsKeepTheGivenOrderAndSendersComeFromThem) {
    auto host = makeHost();
    ASSERT_EQ(host->descriptors().size(), 4u);
    EXPECT_EQ(host->descriptors()[1].id, "builtin.battery");
    EXPECT_EQ(host->veskSource("builtin.clock"),
              (VeskSource{"builtin.clock", "Title of builtin.clock", "star", IconTint::Teal}));
    EXPECT_EQ(host->veskSource("dev.nimbril.github"), std::nullopt);
}

TEST_F(SourceHostTest, EachContextGetsTheSourcesSchedulerAndThePlatformsServices) {
    ManualScheduler sourcesScheduler{clock};
    SourceHost host(store, types(), preferences, hostServices(nullptr, &sourcesScheduler));
    host.sync({"builtin.timer", "builtin.clock"});
    ASSERT_EQ(given.size(), 2u);
    for (const char* id : {"builtin.timer", "builtin.clock"}) ASSERT_TRUE(host.context(id)) << id;
    for (const SourceServices& services : given) {
        EXPECT_EQ(&services.scheduler.get(), &sourcesScheduler) << "not the store's";
        EXPECT_EQ(&services.events.get(), &events);
        EXPECT_EQ(&services.childProcesses.get(), &processes);
        EXPECT_EQ(&services.web.get(), &web);
        EXPECT_EQ(&services.destinations.get(), &destinations);
    }
}

TEST_F(SourceHostTest, SourceIDIsThePartBeforeTheFirstSlash) {
    struct Case {
        const char* key;
        const char* id;
    };
    const Case cases[] = {{"builtin.clock", "builtin.clock"},
                          {"builtin.clock/london", "builtin.clock"},
                          {"builtin.clock/a/b", "builtin.clock"},
                          {"/builtin.clock/x", "builtin.clock"},
                          {"//", "//"},
                          {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(SourceHost::sourceID(c.key), c.id) << c.key;
}

TEST_F(SourceHostTest, SyncStartsPlacedSourcesOnceInIdOrderAndIgnoresOtherKeys) {
    auto host = makeHost();
    host->sync({"builtin.timer", "builtin.clock/london", "builtin.clock/tokyo", "dev.nimbril.github", "tool.json",
                "builtin.battery/internal"});
    EXPECT_EQ(journal->calls,
              (std::vector<std::string>{"builtin.battery: start", "builtin.clock: start", "builtin.timer: start"}));
    EXPECT_EQ(logLines,
              (std::vector<std::string>{"start builtin.battery", "start builtin.clock", "start builtin.timer"}));
    EXPECT_EQ(host->runningIDs(), (std::vector<std::string>{"builtin.battery", "builtin.clock", "builtin.timer"}));
    EXPECT_EQ(cardIDs().size(), 3u);

    journal->calls.clear();
    host->sync({"builtin.timer", "builtin.clock/london", "builtin.battery/internal"});
    EXPECT_TRUE(journal->calls.empty()) << "the same set again starts and stops nothing";
}

TEST_F(SourceHostTest, UnplacedSourcesStopAndLoseEveryCard) {
    auto host = makeHost();
    host->sync({"builtin.timer", "builtin.clock"});
    auto timer = host->context("builtin.timer");
    timer->show(JournalSource::card("second", "Second"));
    // A card the context no longer tracks still goes with its source.
    store.receive(VeskUpdate{JournalSource::card("untracked", "Loose").payload("builtin.timer", 99, clock.now())},
                  *host->veskSource("builtin.timer"));
    scheduler.advance(2);
    ASSERT_EQ(cardIDs().size(), 4u);

    host->sync({"builtin.clock"});
    EXPECT_EQ(cardIDs(), (std::vector<std::string>{"builtin.clock/main"}));
    EXPECT_FALSE(host->isRunning("builtin.timer"));
    EXPECT_EQ(journal->calls.back(), "builtin.timer: stop");

    host->sync({});
    scheduler.advance(2);
    EXPECT_TRUE(cardIDs().empty());
    EXPECT_TRUE(host->runningIDs().empty());
}

TEST_F(SourceHostTest, AStoppedSourcesLateCardsGoNowhere) {
    auto host = makeHost();
    host->sync({"builtin.timer"});
    auto context = host->context("builtin.timer");  // as a source's own task would hold it
    host->sync({});
    context->show(JournalSource::card("late", "Too late"));
    context->setPreference("minutes", PreferenceValue(5.0));
    scheduler.advance(2);
    EXPECT_TRUE(cardIDs().empty());
    EXPECT_EQ(host->preferenceValue("minutes", "builtin.timer"), PreferenceValue(25.0));
}

TEST_F(SourceHostTest, ShowUpdateAndRemoveReachTheStoreUnderTheSourcesCardIds) {
    auto host = makeHost();
    host->sync({"builtin.timer", "builtin.clock"});
    ASSERT_TRUE(card("builtin.timer/main"));
    EXPECT_EQ(card("builtin.timer/main")->source.title, "Title of builtin.timer");

    const VeskPtr main = card("builtin.timer/main");
    EXPECT_TRUE(host->perform(action("add"), *main, std::string("lap")));
    EXPECT_TRUE(host->perform(action("rename"), *main, std::string("Renamed")));
    scheduler.advance(1.5);
    ASSERT_TRUE(card("builtin.timer/lap"));
    EXPECT_EQ(card("builtin.timer/main")->payload.title, "Renamed");
    EXPECT_GT(card("builtin.timer/main")->payload.seq, card("builtin.timer/lap")->payload.seq);

    EXPECT_TRUE(host->perform(action("drop"), *main, std::string("lap")));
    EXPECT_FALSE(card("builtin.timer/lap"));
    EXPECT_TRUE(card("builtin.clock/main"));
}

TEST_F(SourceHostTest, PressesGoOnlyToTheSourceThatOwnsTheCard) {
    auto host = makeHost();
    host->sync({"builtin.timer", "builtin.clock"});
    journal->calls.clear();

    EXPECT_TRUE(host->perform(action("go", "item-1"), *card("builtin.clock/main"), std::nullopt));
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"builtin.clock: perform go on builtin.clock/main"}));

    // A built-in source that is not running swallows the press; an extension's card is not ours.
    Vesk battery = *card("builtin.clock/main");
    battery.source.id = "builtin.battery";
    battery.payload.id = "builtin.battery/internal";
    EXPECT_TRUE(host->perform(action("go"), battery, std::nullopt));
    Vesk extension = battery;
    extension.source.id = "dev.nimbril.github";
    EXPECT_FALSE(host->perform(action("go"), extension, std::nullopt));
    EXPECT_EQ(journal->calls.size(), 1u);
}

TEST_F(SourceHostTest, DemandIsToldOnlyOnChangeAndFallsBackToBackground) {
    auto host = makeHost();
    host->sync({"builtin.timer", "builtin.clock", "builtin.battery"});
    journal->calls.clear();

    host->updateDemand({{"builtin.timer", SourceDemand::Glanceable},
                        {"builtin.clock", SourceDemand::Focused},
                        {"dev.nimbril.github", SourceDemand::Focused}});
    host->updateDemand({{"builtin.timer", SourceDemand::Glanceable}, {"builtin.clock", SourceDemand::Focused}});
    EXPECT_EQ(journal->calls,
              (std::vector<std::string>{"builtin.clock: demand focused", "builtin.timer: demand glanceable"}));
    journal->calls.clear();
    host->updateDemand({});
    EXPECT_EQ(journal->calls,
              (std::vector<std::string>{"builtin.clock: demand background", "builtin.timer: demand background"}));
    EXPECT_EQ(host->context("builtin.battery")->demand, SourceDemand::Background);
}

TEST_F(SourceHostTest, OptionsAreStoredAndOnlyRunningSourcesHearOfThem) {
    auto host = makeHost();
    EXPECT_EQ(host->preferenceValue("minutes", "builtin.timer"), PreferenceValue(25.0));
    host->setPreference(PreferenceValue(50.0), "minutes", "builtin.timer");
    EXPECT_TRUE(journal->calls.empty());

    host->sync({"builtin.timer"});
    EXPECT_EQ(host->context("builtin.timer")->preference("minutes"), PreferenceValue(50.0));
    host->context("builtin.timer")->setPreference("minutes", PreferenceValue(10.0));
    EXPECT_EQ(journal->calls.back(), "builtin.timer: options changed");
    EXPECT_EQ(host->preferenceValue("minutes", "builtin.timer"), PreferenceValue(10.0));

    host->setPreference(std::nullopt, "minutes", "builtin.timer");
    EXPECT_EQ(host->preferenceValue("minutes", "builtin.timer"), PreferenceValue(25.0));

    // An id no type declares still reads what is stored under it, with no default.
    EXPECT_EQ(host->preferenceValue("anything", "builtin.gone"), std::nullopt);
    host->setPreference(PreferenceValue(std::string("kept")), "anything", "builtin.gone");
    EXPECT_EQ(host->preferenceValue("anything", "builtin.gone"), PreferenceValue(std::string("kept")));
}

TEST_F(SourceHostTest, PasswordsGoToTheSecretsStoreAndAreOnlyReportedAsPresent) {
    auto host = makeHost();
    EXPECT_FALSE(host->hasSecret("token", "builtin.timer"));
    host->setPreference(PreferenceValue(std::string("s3cret")), "token", "builtin.timer");
    EXPECT_TRUE(host->hasSecret("token", "builtin.timer"));
    EXPECT_EQ(secrets->read("token", "builtin.timer"), "s3cret");
    EXPECT_FALSE(host->hasSecret("token", "builtin.clock"));
    host->setPreference(std::nullopt, "token", "builtin.timer");
    EXPECT_FALSE(host->hasSecret("token", "builtin.timer"));
}

TEST_F(SourceHostTest, StopAllLetsEverySourceSeeWhetherItRelaunches) {
    auto host = makeHost();
    host->sync({"builtin.timer", "builtin.clock"});
    host->stopAll(true);
    EXPECT_EQ(journal->relaunchingAtStop, (std::vector<bool>{true, true}));
    EXPECT_TRUE(host->runningIDs().empty());
    scheduler.advance(2);
    EXPECT_TRUE(cardIDs().empty());

    host->sync({"builtin.timer"});
    EXPECT_EQ(host->context("builtin.timer")->seq(), 1) << "a new run counts from the start again";
    host->stopAll(false);
    EXPECT_EQ(journal->relaunchingAtStop.back(), false);
}

TEST_F(SourceHostTest, OthersAreTheLiveCardsOfEveryOtherSender) {
    auto host = makeHost();
    host->sync({"builtin.timer", "builtin.clock"});
    store.receive(VeskUpdate{JournalSource::card("x", "Hook").payload("webhook", 1, clock.now())},
                  VeskSource{"webhook", "Webhook", std::nullopt, std::nullopt});
    std::vector<std::string> ids;
    for (const auto& other : host->context("builtin.timer")->others()) ids.push_back(other->id());
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"builtin.clock/main", "webhook/x"}));
}

TEST_F(SourceHostTest, ShellFunctionsReachTheHostOnlyWhileItExists) {
    auto host = makeHost();
    std::vector<std::string> shell;
    host->onOpenSettings = [&](const std::string& id) { shell.push_back("settings " + id); };
    host->onOpenTool = [&](const std::string& tool, const ToolInput& input) {
        shell.push_back("tool " + tool + (input == ToolInput::text("x") ? " x" : ""));
    };
    host->onCloseNotch = [&] { shell.push_back("close"); };
    host->onMakeWayForSystemPrompt = [&] { shell.push_back("prompt"); };
    host->sync({"builtin.clock"});
    auto context = host->context("builtin.clock");
    context->openSettings();
    context->openTool("json", ToolInput::text("x"));
    context->closeNotch();
    context->makeWayForSystemPrompt();
    EXPECT_EQ(shell, (std::vector<std::string>{"settings builtin.clock", "tool json x", "close", "prompt"}));

    host.reset();
    context->openSettings();
    context->show(JournalSource::card("after", "After"));
    EXPECT_EQ(shell.size(), 4u);
    EXPECT_FALSE(card("builtin.clock/after"));
}

TEST_F(SourceHostTest, AWatchOfTheOthersFiresOnceForAnotherSendersChangeOnly) {
    auto host = makeHost();
    host->sync({"builtin.timer", "builtin.clock"});
    scheduler.advance(2);
    auto context = host->context("builtin.clock");
    int fired = 0;
    Subscription watch = context->watchOthers([&] { ++fired; });
    context->show(JournalSource::card("own", "Own"));
    scheduler.advance(2);
    EXPECT_EQ(fired, 0) << "its own cards never fire it";
    host->context("builtin.timer")->show(JournalSource::card("other", "Other"));
    host->context("builtin.timer")->show(JournalSource::card("more", "More"));
    scheduler.advance(2);
    store.receive(VeskRemove{"builtin.timer/other"}, *host->veskSource("builtin.timer"));
    scheduler.advance(2);
    EXPECT_EQ(fired, 1) << "one firing, then nothing until armed again";

    Subscription again = context->watchOthers([&] { ++fired; });
    again.cancel();
    store.receive(VeskRemove{"builtin.timer/more"}, *host->veskSource("builtin.timer"));
    scheduler.advance(2);
    EXPECT_EQ(fired, 1) << "a dropped watch hears nothing";

    Subscription last = context->watchOthers([&] { ++fired; });
    host.reset();
    EXPECT_EQ(fired, 2) << "the timer's cards leave as the host stops it";
    last.cancel();
    Subscription detached = context->watchOthers([&] { ++fired; });
    store.receive(VeskUpdate{JournalSource::card("late", "Late").payload("webhook", 1, clock.now())},
                  VeskSource{"webhook", "Hook", std::nullopt, std::nullopt});
    scheduler.advance(2);
    EXPECT_EQ(fired, 2) << "a detached context watches nothing";
}

TEST_F(SourceHostTest, BuiltinBatteryAndSystemPressesOpenSystemPlacesOnly) {
    SourceHost host(store, BuiltinSources::all(), preferences, hostServices());
    ASSERT_EQ(host.descriptors().size(), 18u);
    host.sync({"builtin.battery", "builtin.system/cpu", "builtin.clock", "builtin.sales"});
    EXPECT_EQ(host.runningIDs().size(), 4u);

    const auto press = [&](const char* sourceID, const char* actionID) {
        Vesk card;
        card.source = *host.veskSource(sourceID);
        card.payload.id = std::string(sourceID) + "/card";
        EXPECT_TRUE(host.perform(action(actionID), card, std::nullopt));
    };
    press("builtin.battery", "settings");
    press("builtin.battery", "activity");
    press("builtin.system", "activity");
    press("builtin.system", "storage");
    press("builtin.system", "settings");
    press("builtin.clock", "settings");
    press("builtin.sales", "storage");
    EXPECT_EQ(destinations.opened, (std::vector<std::string>{"settings:power", "settings:storage"}));
    EXPECT_TRUE(destinations.openedApps.empty());
    EXPECT_EQ(destinations.openedAppChoices, (std::vector<std::vector<std::string>>{KnownApps::systemMonitors()}));
}

using SourceHostStateTest = testing::TempFolderTest;

TEST_F(SourceHostStateTest, SavedStateSurvivesARestartWithTheSameProfileOnly) {
    testing::HostFakes fakes(1736330400.0);
    auto journal = std::make_shared<SourceJournal>();

    auto run = [&](std::optional<std::string> profile, const std::function<void(SourceContext&)>& use) {
        std::vector<SourceType> list{
            {describe("builtin.timer"),
             [journal](std::shared_ptr<SourceContext> context, const SourceServices&, const SourceSupplies&) {
                 return std::make_unique<JournalSource>(std::move(context), journal, JournalSource::Options{});
             }}};
        SourceHost host(fakes.store, std::move(list), fakes.preferences,
                        fakes.hostServices([&] { return openSourceStateSuite(profile, folder); }));
        host.sync({"builtin.timer"});
        use(*host.context("builtin.timer"));
    };

    run("work", [](SourceContext& context) { context.save(std::vector<int>{25, 5}, "plan"); });
    run("work", [](SourceContext& context) {
        EXPECT_EQ(context.load<std::vector<int>>("plan"), (std::vector<int>{25, 5}));
    });
    run("home", [](SourceContext& context) { EXPECT_EQ(context.load<std::vector<int>>("plan"), std::nullopt); });
    run(std::nullopt, [](SourceContext& context) { EXPECT_EQ(context.load<std::vector<int>>("plan"), std::nullopt); });
}

}  // namespace source_host_test
}  // namespace nimbril
