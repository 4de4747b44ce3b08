#include "app/sources/builtins/checklist/reminders_sync.h"

#include <cmath>
#include <variant>

#include "app/model/calendar.h"
#include "app/model/text_cleaning.h"
#include "app/sources/builtins/checklist/task_due_words.h"
#include "app/sources/builtins/checklist/task_list_choice.h"

namespace nimbril {
namespace {

// Where tasks without a creation time sort: before every real one.
constexpr double kFarPast = -62'135'769'600.0;

std::variant<TaskListChoice::List, TaskListChoice::Missing> choose(const RemindersBackend& backend,
                                                                   const std::optional<std::string>& name) {
    std::vector<TaskListChoice::List> lists;
    for (const TaskList& list : backend.lists()) lists.push_back({list.id, list.title});
    std::optional<TaskListChoice::List> fallback;
    if (const auto defaultList = backend.defaultList())
        fallback = TaskListChoice::List{defaultList->id, defaultList->title};
    return TaskListChoice::choose(name, lists, fallback);
}

}  // namespace

RemindersSync::RemindersSync(RemindersBackend& backend, const Clock& clock)
    : m_backend(backend), m_clock(clock), m_self(std::make_shared<RemindersSync*>(this)) {
    m_changes = m_backend.subscribe([this] { reload(); });
}

RemindersSync::~RemindersSync() = default;

RemindersSync::Status RemindersSync::status() const {
    using Kind = Status::Kind;
    switch (m_backend.access()) {
        case TaskAccess::fullAccess:
            break;
        case TaskAccess::notDetermined:
            if (!m_backend.allowedHere) return {Kind::notAsked, {}};
            break;
        case TaskAccess::restricted:
            return {Kind::restricted, {}};
        case TaskAccess::denied:
        case TaskAccess::writeOnly:
        default:
            return {Kind::denied, {}};
    }
    const auto chosen = choose(m_backend, listName);
    if (const auto* missing = std::get_if<TaskListChoice::Missing>(&chosen)) return {Kind::missingList, missing->name};
    return {Kind::ready, {}};
}

bool RemindersSync::accessUndecided() const {
    return m_backend.access() == TaskAccess::notDetermined && !m_backend.allowedHere;
}

void RemindersSync::requestAccess(std::function<void()> done) {
    // The flag outlives this link: the source builds a fresh link once the answer is in.
    RemindersBackend* backend = &m_backend;
    m_backend.requestAccess([backend, done = std::move(done)](bool granted) {
        if (granted) backend->allowedHere = true;
        if (done) done();
    });
}

std::optional<TaskList> RemindersSync::list() const {
    const auto chosen = choose(m_backend, listName);
    if (const auto* found = std::get_if<TaskListChoice::List>(&chosen)) return TaskList{found->id, found->title};
    return std::nullopt;
}

bool RemindersSync::mayRead() const {
    const TaskAccess access = m_backend.access();
    return access == TaskAccess::fullAccess || (access == TaskAccess::notDetermined && m_backend.allowedHere);
}

void RemindersSync::reload() {
    if (!mayRead()) return;
    const auto linked = list();
    if (!linked) {
        if (changed) changed({});
        return;
    }
    const auto fetch = m_parts.begin(tickedSince ? 2 : 1);
    const std::weak_ptr<RemindersSync*> self = m_self;
    auto answer = [self, fetch](int part) {
        return [self, fetch, part](std::vector<TaskRecord> records) {
            if (const auto alive = self.lock()) (*alive)->received(fetch, part, records);
        };
    };
    m_backend.fetchOpen(linked->id, answer(0));
    if (tickedSince) m_backend.fetchCompleted(linked->id, *tickedSince, answer(1));
}

TaskFetchParts::Row RemindersSync::row(const TaskRecord& record) const {
    ChecklistItem item;
    item.id = record.id;
    item.title = singleLine(record.title.value_or(""));
    if (record.completed) item.done = true;
    if (record.due && std::isfinite(*record.due))
        item.subtitle = taskDueWords(*record.due, m_clock.now(), Calendar::current());
    const double created = record.created && std::isfinite(*record.created) ? *record.created : kFarPast;
    return {created, std::move(item)};
}

void RemindersSync::received(std::uint64_t fetch, int part, const std::vector<TaskRecord>& records) {
    std::vector<TaskFetchParts::Row> rows;
    rows.reserve(records.size());
    for (const TaskRecord& record : records) rows.push_back(row(record));
    auto items = m_parts.receive(fetch, part, std::move(rows));
    if (items && changed) changed(std::move(*items));
}

void RemindersSync::add(const std::string& title, RemindersBackend::Saved done) {
    const auto linked = list();
    if (!linked) {
        if (done) done(false);
        return;
    }
    m_backend.add(linked->id, title, std::move(done));
}

void RemindersSync::rename(const std::string& taskID, const std::string& title, RemindersBackend::Saved done) {
    m_backend.rename(taskID, title, std::move(done));
}

void RemindersSync::remove(const std::string& taskID, RemindersBackend::Saved done) {
    m_backend.remove(taskID, std::move(done));
}

void RemindersSync::setDone(const std::string& taskID, bool done, RemindersBackend::Saved saved) {
    m_backend.setDone(taskID, done, std::move(saved));
}

}  // namespace nimbril
