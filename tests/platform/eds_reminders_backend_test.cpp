// The task-list backend against the real data server's built-in "system-task-list", on the
// private session bus this test runs on.

#include <gtest/gtest.h>

#include <ctime>

#include <libecal/libecal.h>

#include "app/platform/manual_scheduler.h"
#include "app/platform/destinations/system_destinations.h"
#include "app/platform/clock.h"
#include "app/platform/defaults/memory_defaults_store.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "app/platform/tasks/eds_reminders_backend.h"
#include "app/sources/builtins/checklist/checklist_source.h"
#include "app/system/preferences_store.h"
#include "tests/sources/source_test_support.h"
#include "tests/support/eds_private_session.h"
#include "tests/support/wall_clock.h"

namespace nimbril::testing {
namespace eds_reminders_backend_test {

class EdsRemindersBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) GTEST_SKIP() << "No session bus to start the data server on";
        m_session.emplace();
        ASSERT_TRUE(m_session->prepare());
        std::string why;
        m_other = m_session->openBuiltIn("system-task-list", E_CAL_CLIENT_SOURCE_TYPE_TASKS, why);
        if (!m_other) GTEST_SKIP() << why;
    }

    void TearDown() override { m_session.reset(); }

    // The list's tasks as a fetch answers: open ones, or those completed since `since`.
    std::vector<TaskRecord> fetch(EdsRemindersBackend& backend, std::optional<double> since = std::nullopt) {
        std::optional<std::vector<TaskRecord>> rows;
        const auto done = [&](std::vector<TaskRecord> answer) { rows = std::move(answer); };
        if (since)
            backend.fetchCompleted("system-task-list", *since, done);
        else
            backend.fetchOpen("system-task-list", done);
        EXPECT_TRUE(pumpUntil([&] { return rows.has_value(); }, 30)) << "the fetch never answered";
        return rows.value_or(std::vector<TaskRecord>{});
    }

    // What a write answered, waiting for it; none when it never did.
    template <typename Write>
    std::optional<bool> wait(Write write) {
        std::optional<bool> answer;
        write(RemindersBackend::Saved([&](bool saved) { answer = saved; }));
        EXPECT_TRUE(pumpUntil([&] { return answer.has_value(); }, 30)) << "the write never answered";
        return answer;
    }

    // Adds a warm-up task to the list; true once it was saved.
    bool save(const std::string& listID, EdsRemindersBackend& backend) {
        return wait([&](auto done) { backend.add(listID, "Warm up", done); }) == true;
    }

    // Another client's task, from its iCalendar text.
    void createElsewhere(const std::string& vtodo) {
        ICalComponent* task = i_cal_component_new_from_string(vtodo.c_str());
        ASSERT_TRUE(task);
        GError* error = nullptr;
        EXPECT_TRUE(e_cal_client_create_object_sync(m_other, task, E_CAL_OPERATION_FLAG_NONE, nullptr, nullptr, &error))
            << (error ? error->message : "");
        g_clear_error(&error);
        g_object_unref(task);
    }

    // A zone of the list's own, as another client defines it.
    void addZoneElsewhere(const std::string& vtimezone) {
        ICalComponent* component = i_cal_component_new_from_string(vtimezone.c_str());
        ASSERT_TRUE(component);
        ICalTimezone* zone = i_cal_timezone_new();
        ASSERT_TRUE(i_cal_timezone_set_component(zone, component));
        GError* error = nullptr;
        EXPECT_TRUE(e_cal_client_add_timezone_sync(m_other, zone, nullptr, &error)) << (error ? error->message : "");
        g_clear_error(&error);
        g_object_unref(zone);
        g_object_unref(component);
    }

    std::optional<EdsPrivateSession> m_session;
    ECalClient* m_other = nullptr;
};

const TaskRecord* titled(const std::vector<TaskRecord>& rows, const std::string& title) {
    for (const auto& row : rows)
        if (row.title == title) return &row;
    return nullptr;
}

TEST_F(EdsRemindersBackendTest, AddsTicksRenamesRemovesAndHearsOtherClients) {
    EdsRemindersBackend backend;
    int changes = 0;
    const auto subscription = backend.subscribe([&] { ++changes; });
    ASSERT_TRUE(pumpUntil([&] { return !backend.lists().empty() && save("system-task-list", backend); }, 60))
        << "the backend never opened the built-in task list";
    EXPECT_EQ(backend.access(), TaskAccess::fullAccess);
    const auto list = backend.defaultList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->id, "system-task-list");

    EXPECT_EQ(wait([&](auto done) { backend.add("system-task-list", "Buy milk", done); }), true);
    auto open = fetch(backend);
    const auto* milk = titled(open, "Buy milk");
    ASSERT_NE(milk, nullptr);
    EXPECT_FALSE(milk->completed);
    ASSERT_TRUE(milk->created);
    const std::string id = milk->id;

    // A write answers later, never from inside the call.
    std::optional<bool> ticked;
    backend.setDone(id, true, [&](bool saved) { ticked = saved; });
    EXPECT_FALSE(ticked);
    ASSERT_TRUE(pumpUntil([&] { return ticked.has_value(); }, 30));
    EXPECT_EQ(ticked, true);
    EXPECT_EQ(wait([&](auto done) { backend.setDone(id, true, done); }), true);  // already done: nothing saved
    EXPECT_EQ(titled(fetch(backend), "Buy milk"), nullptr);
    const auto done = fetch(backend, static_cast<double>(std::time(nullptr) - 3600));
    ASSERT_NE(titled(done, "Buy milk"), nullptr);
    EXPECT_TRUE(titled(done, "Buy milk")->completed);
    EXPECT_EQ(titled(fetch(backend, 4'000'000'000.0), "Buy milk"), nullptr);

    EXPECT_EQ(wait([&](auto done) { backend.setDone(id, false, done); }), true);
    EXPECT_EQ(wait([&](auto done) { backend.rename(id, "Buy oat milk", done); }), true);
    EXPECT_EQ(wait([&](auto done) { backend.rename(id, "Buy oat milk", done); }), true);
    ASSERT_NE(titled(fetch(backend), "Buy oat milk"), nullptr);
    EXPECT_EQ(wait([&](auto done) { backend.remove(id, done); }), true);
    EXPECT_EQ(titled(fetch(backend), "Buy oat milk"), nullptr);
    EXPECT_EQ(wait([&](auto done) { backend.rename("no-such-task", "x", done); }), false);
    EXPECT_EQ(wait([&](auto done) { backend.remove(id, done); }), false);

    // Another client's new task reaches the subscribers and the next fetch.
    const int before = changes;
    ICalComponent* task = i_cal_component_new_from_string(
        "BEGIN:VTODO\r\nUID:other-1\r\nSUMMARY:From Evolution\r\n"
        "DUE:20300107T090000Z\r\nEND:VTODO\r\n");
    GError* error = nullptr;
    EXPECT_TRUE(e_cal_client_create_object_sync(m_other, task, E_CAL_OPERATION_FLAG_NONE, nullptr, nullptr, &error))
        << (error ? error->message : "");
    g_clear_error(&error);
    g_object_unref(task);
    ASSERT_TRUE(pumpUntil([&] { return changes > before; }, 30)) << "no change came";
    const auto afterChange = fetch(backend);
    const auto* other = titled(afterChange, "From Evolution");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->id, "other-1");
    EXPECT_EQ(other->due, 1'894'006'800.0);  // 2030-01-07 09:00 UTC
}

TEST_F(EdsRemindersBackendTest, DueDatesReadInTheirOwnZoneAndAStatusAloneMeansDone) {
    const PinnedLocale zone("en_US", "America/New_York");
    std::unique_ptr<icu::TimeZone> current(icu::TimeZone::createDefault());
    icu::UnicodeString id;
    std::string name;
    current->getID(id).toUTF8String(name);
    ASSERT_EQ(name, "America/New_York");

    EdsRemindersBackend backend;
    // Connected once a write to the list is saved.
    ASSERT_TRUE(pumpUntil([&] { return !backend.lists().empty() && save("system-task-list", backend); }, 60));
    struct Case {
        const char* uid;
        const char* due;
        std::optional<double> seconds;
    };
    // 2030-01-07: 00:00 in New York is 05:00 UTC.
    constexpr double kDayUTC = 1'893'974'400;
    const Case cases[] = {
        {"date-only", "DUE;VALUE=DATE:20300107", kDayUTC + 5 * 3600},
        {"floating", "DUE:20300107T090000", kDayUTC + 14 * 3600},
        {"utc", "DUE:20300107T090000Z", kDayUTC + 9 * 3600},
        {"in-berlin", "DUE;TZID=Europe/Berlin:20300107T090000", kDayUTC + 8 * 3600},
        // A zone the list defines itself, fetched from the data server before the times are read.
        {"in-the-lists-zone", "DUE;TZID=/example.org/Plus-Three:20300107T090000", kDayUTC + 6 * 3600},
    };
    addZoneElsewhere(
        "BEGIN:VTIMEZONE\r\nTZID:/example.org/Plus-Three\r\nBEGIN:STANDARD\r\n"
        "DTSTART:19700101T000000\r\nTZOFFSETFROM:+0300\r\nTZOFFSETTO:+0300\r\nTZNAME:P3\r\n"
        "END:STANDARD\r\nEND:VTIMEZONE\r\n");
    for (const Case& c : cases)
        createElsewhere(std::string("BEGIN:VTODO\r\nUID:") + c.uid + "\r\nSUMMARY:" + c.uid + "\r\n" + c.due +
                        "\r\nEND:VTODO\r\n");
    createElsewhere("BEGIN:VTODO\r\nUID:status-only\r\nSUMMARY:Done by status\r\nSTATUS:COMPLETED\r\nEND:VTODO\r\n");
    const auto open = fetch(backend);
    for (const Case& c : cases) {
        const auto* row = titled(open, c.uid);
        ASSERT_NE(row, nullptr) << c.uid;
        EXPECT_EQ(row->due, c.seconds) << c.uid;
    }
    EXPECT_EQ(titled(open, "Done by status"), nullptr);
}

// The list new tasks go to is the one the desktop's settings name while the data server has it,
// else the built-in one.
TEST_F(EdsRemindersBackendTest, TheDefaultListIsTheOneTheSettingsName) {
    GError* error = nullptr;
    ESourceRegistry* registry = e_source_registry_new_sync(nullptr, &error);
    ASSERT_TRUE(registry) << (error ? error->message : "");
    ESource* source = e_source_new_with_uid("nimbril-test-errands", nullptr, &error);
    ASSERT_TRUE(source) << (error ? error->message : "");
    e_source_set_display_name(source, "Errands");
    e_source_set_parent(source, "local-stub");
    e_source_backend_set_backend_name(E_SOURCE_BACKEND(e_source_get_extension(source, E_SOURCE_EXTENSION_TASK_LIST)),
                                      "local");
    EXPECT_TRUE(e_source_registry_commit_source_sync(registry, source, nullptr, &error))
        << (error ? error->message : "");
    g_clear_error(&error);
    GSettings* settings = g_settings_new("org.gnome.Evolution.DefaultSources");

    EdsRemindersBackend backend;
    const auto listed = [&](const std::string& id) {
        for (const auto& list : backend.lists())
            if (list.id == id) return true;
        return false;
    };
    ASSERT_TRUE(pumpUntil([&] { return listed("nimbril-test-errands") && listed("system-task-list"); }, 60))
        << "the backend never listed both lists";
    g_settings_set_string(settings, "default-task-list", "nimbril-test-errands");
    ASSERT_TRUE(backend.defaultList());
    EXPECT_EQ(backend.defaultList()->id, "nimbril-test-errands");
    EXPECT_EQ(backend.defaultList()->title, "Errands");
    // A list that is gone, or none chosen: the built-in one.
    for (const char* chosen : {"no-such-list", ""}) {
        g_settings_set_string(settings, "default-task-list", chosen);
        ASSERT_TRUE(backend.defaultList()) << chosen;
        EXPECT_EQ(backend.defaultList()->id, "system-task-list") << chosen;
    }
    g_object_unref(settings);
    g_object_unref(source);
    g_object_unref(registry);
}

// The whole way from another client's change to the checklist card kept in Tasks.
TEST_F(EdsRemindersBackendTest, AnotherClientsTaskReachesTheChecklistCard) {
    EdsRemindersBackend backend;
    ASSERT_TRUE(pumpUntil([&] { return backend.defaultList().has_value(); }, 60))
        << "the backend never found the built-in task list";
    std::vector<VeskMessage> sent;
    SourceContext::Setup setup = recordingSetup(ChecklistSource::descriptor(), sent);
    setup.preferences = std::make_shared<PreferencesStore>(std::make_shared<MemoryDefaultsStore>(),
                                                           std::make_shared<MemorySecretsStore>());
    const auto& options = ChecklistSource::descriptor().preferences;
    setup.preferences->setValue(PreferenceValue(true), "reminders", "builtin.checklist", &options[1]);
    auto context = std::make_shared<SourceContext>(std::move(setup));
    ManualClock clock(0);
    ManualScheduler unadvanced(clock);  // the checklist's own waits never come due here
    RecordingSystemDestinations destinations;
    ChecklistSource source(context, std::make_unique<ChecklistStore>(std::nullopt, [] { return 0.0; }),
                           {.scheduler = unadvanced, .tasks = backend, .destinations = destinations});
    source.start();
    const auto cardHas = [&](const std::string& title) {
        const auto cards = sentCards(sent, "builtin.checklist/list");
        if (cards.empty()) return false;
        const auto* content = cards.back().content.as<ChecklistContent>();
        if (!content) return false;
        for (const auto& item : content->items)
            if (item.title == title) return true;
        return false;
    };

    ICalComponent* task =
        i_cal_component_new_from_string("BEGIN:VTODO\r\nUID:other-card\r\nSUMMARY:Water the plants\r\nEND:VTODO\r\n");
    GError* error = nullptr;
    EXPECT_TRUE(e_cal_client_create_object_sync(m_other, task, E_CAL_OPERATION_FLAG_NONE, nullptr, nullptr, &error))
        << (error ? error->message : "");
    g_clear_error(&error);
    g_object_unref(task);
    EXPECT_TRUE(pumpUntil([&] { return cardHas("Water the plants"); }, 30)) << "the card never showed the new task";
    source.stop();
}

}  // namespace eds_reminders_backend_test
}  // namespace nimbril::testing
