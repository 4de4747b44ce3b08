// The task-list backend against the real data server's built-in "system-task-list", on the
// private session bus this test runs on.

#include <gtest/gtest.h>

#include <ctime>

#include <libecal/libecal.h>

#include "app/platform/defaults/memory_defaults_store.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "app/platform/tasks/eds_reminders_backend.h"
#include "app/sources/builtins/checklist/checklist_source.h"
#include "app/system/preferences_store.h"
#include "tests/sources/source_test_support.h"
#include "tests/support/eds_private_session.h"

namespace nimbril::testing {
namespace {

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
    ASSERT_TRUE(pumpUntil(
        [&] {
            const auto lists = backend.lists();
            return !lists.empty() && backend.add("system-task-list", "Warm up");
        },
        60))
        << "the backend never opened the built-in task list";
    EXPECT_EQ(backend.access(), TaskAccess::fullAccess);
    const auto list = backend.defaultList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->id, "system-task-list");

    ASSERT_TRUE(backend.add("system-task-list", "Buy milk"));
    auto open = fetch(backend);
    const auto* milk = titled(open, "Buy milk");
    ASSERT_NE(milk, nullptr);
    EXPECT_FALSE(milk->completed);
    ASSERT_TRUE(milk->created);
    const std::string id = milk->id;

    EXPECT_TRUE(backend.setDone(id, true));
    EXPECT_TRUE(backend.setDone(id, true));  // already done: true, nothing saved
    EXPECT_EQ(titled(fetch(backend), "Buy milk"), nullptr);
    const auto done = fetch(backend, static_cast<double>(std::time(nullptr) - 3600));
    ASSERT_NE(titled(done, "Buy milk"), nullptr);
    EXPECT_TRUE(titled(done, "Buy milk")->completed);
    EXPECT_EQ(titled(fetch(backend, 4'000'000'000.0), "Buy milk"), nullptr);

    EXPECT_TRUE(backend.setDone(id, false));
    EXPECT_TRUE(backend.rename(id, "Buy oat milk"));
    EXPECT_TRUE(backend.rename(id, "Buy oat milk"));
    ASSERT_NE(titled(fetch(backend), "Buy oat milk"), nullptr);
    EXPECT_TRUE(backend.remove(id));
    EXPECT_EQ(titled(fetch(backend), "Buy oat milk"), nullptr);
    EXPECT_FALSE(backend.rename("no-such-task", "x"));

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
    setup.tasks = &backend;
    auto context = std::make_shared<SourceContext>(std::move(setup));
    ChecklistSource source(context, std::make_unique<ChecklistStore>(std::nullopt, [] { return 0.0; }));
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

}  // namespace
}  // namespace nimbril::testing
