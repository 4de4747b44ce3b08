#include "app/sources/builtins/checklist/checklist_source.h"

#include <algorithm>

#include "app/base/whole_number.h"
#include "app/model/calendar.h"
#include "app/sources/builtin_descriptors.h"
#include "app/platform/destinations/system_destinations.h"
#include "app/sources/builtins/checklist/checklist_cards.h"
#include "app/sources/builtins/checklist/checklist_clearing.h"
#include "app/sources/source_services.h"

namespace nimbril {
namespace {

}  // namespace

const SourceDescriptor& ChecklistSource::descriptor() { return BuiltinDescriptors::checklist(); }

SourceType ChecklistSource::type() {
    return {
        descriptor(),
        [](std::shared_ptr<SourceContext> context, const SourceServices& services,
           const SourceSupplies& supplies) -> std::unique_ptr<NativeSource> {
            // Without a support folder (offline renders) the list lives in memory only.
            std::optional<std::filesystem::path> file;
            if (!supplies.supportFolder.empty()) file = supplies.supportFolder / "checklist.json";
            const SourceContext* clockOwner = context.get();
            auto store = std::make_unique<ChecklistStore>(file, [clockOwner] { return clockOwner->clock().now(); });
            return std::make_unique<ChecklistSource>(
                std::move(context), std::move(store),
                Ports{.scheduler = services.scheduler, .tasks = services.tasks, .destinations = services.destinations});
        }};
}

ChecklistSource::ChecklistSource(std::shared_ptr<SourceContext> context, std::unique_ptr<ChecklistStore> store,
                                 Ports ports)
    : m_context(std::move(context)), m_ports(ports), m_store(std::move(store)) {}

ChecklistSource::~ChecklistSource() = default;

void ChecklistSource::start() {
    m_running = true;
    m_undoExpiry.emplace(m_ports.scheduler);
    m_clearing.emplace(m_ports.scheduler);
    m_refusalExpiry.emplace(m_ports.scheduler);
    if (const auto saved = m_context->load<SavedInstant>(kClearedAtKey)) m_remoteClearedAt = saved->secondsSince1970;
    syncReminders();
    // Every change of the list re-plans the clearing and redraws the card.
    m_changes = m_store->subscribe([this] {
        clearOldTicks();
        show();
    });
    clearOldTicks();
    show();
}

void ChecklistSource::stop() {
    m_running = false;
    m_changes.cancel();
    m_undoExpiry.reset();
    m_clearing.reset();
    m_refusalExpiry.reset();
    m_remindersRefused = false;
    m_cleared.reset();
    m_remoteUndo.reset();
    // The task list last shown and its cleared-at time stay for the next start.
    m_tasksMode = false;
    m_reminders.reset();
}

void ChecklistSource::demandChanged(SourceDemand demand) {
    // Opening the card re-reads the task list.
    if (demand == SourceDemand::Focused && inTasksMode()) syncReminders();
}

void ChecklistSource::preferenceChanged(const std::string&) {
    syncReminders();
    clearOldTicks();
    show();
}

bool ChecklistSource::tasksWanted() const { return m_context->flag("reminders").value_or(false); }

void ChecklistSource::performOnItem(const std::string& actionID, const std::string&,
                                    const std::optional<std::string>& itemID, const std::optional<std::string>& input) {
    if (inTasksMode()) return performInTasks(actionID, itemID, input);
    if (actionID == "check" || actionID == "uncheck") {
        if (itemID) m_store->setDone(*itemID, actionID == "check");
    } else if (actionID == "add") {
        if (input) m_store->add(*input);
    } else if (actionID == "rename") {
        if (itemID && input) m_store->rename(*itemID, *input);
    } else if (actionID == "remove") {
        if (itemID) m_store->remove(*itemID);
    } else if (actionID == "move") {
        if (!itemID || !input) return;
        if (const auto index = wholeNumber<long long>(*input)) m_store->move(*itemID, *index);
    } else if (actionID == "clear") {
        clear();
    } else if (actionID == "undo") {
        undo();
    }
}

void ChecklistSource::clear() {
    auto cleared = m_store->clearDone();
    if (cleared.empty()) return;
    m_cleared = std::move(cleared);
    if (m_undoExpiry)
        m_undoExpiry->schedule(kUndoWindow, [this] {
            m_cleared.reset();
            show();
        });
    show();
}

void ChecklistSource::undo() {
    if (!m_cleared) return;
    const auto cleared = std::move(*m_cleared);
    m_cleared.reset();
    if (m_undoExpiry) m_undoExpiry->cancel();
    m_store->restore(cleared);
}

void ChecklistSource::clearOldTicks() {
    if (m_clearing) m_clearing->cancel();
    if (!m_running) return;
    const auto rule = ChecklistClearing::rule(m_context->preference("clearTicked"));
    const Calendar calendar = Calendar::current();
    const double now = m_context->clock().now();
    if (inTasksMode()) {
        // Nothing is deleted in Tasks: at each due time the fetch bound moves on and older ticked
        // tasks simply stop being fetched.
        const auto due = ChecklistClearing::due(rule, now, calendar);
        if (!due || !m_clearing || !m_reminders) return;
        m_clearing->schedule(std::max(*due - now, kShortestTasksWait), [this] {
            reloadTasks();
            clearOldTicks();
        });
        return;
    }
    // Clearing changes the list, whose change handler plans again; this pass plans only when
    // nothing was cleared.
    if (const auto cutoff = ChecklistClearing::cutoff(rule, now, calendar); cutoff && m_store->clearTicked(*cutoff))
        return;
    const auto first = m_store->firstTicked();
    if (!first || !m_clearing) return;
    const auto due = ChecklistClearing::due(rule, *first, calendar);
    if (!due) return;
    m_clearing->schedule(std::max(*due - now, kShortestWait), [this] { clearOldTicks(); });
}

void ChecklistSource::syncReminders() {
    if (!m_running || !tasksWanted()) {
        m_tasksMode = false;
        m_reminders.reset();
        m_remoteItems.clear();
        return;
    }
    m_tasksMode = true;
    if (!m_reminders) {
        m_reminders = std::make_unique<RemindersSync>(m_ports.tasks, m_context->clock());
        // The link belongs to this source and drops its answers once gone.
        m_reminders->changed = [this](std::vector<ChecklistItem> items) {
            m_remoteItems = std::move(items);
            show();
        };
    }
    const auto name = m_context->preference("remindersList");
    const std::string* text = name ? std::get_if<std::string>(&*name) : nullptr;
    m_reminders->listName = text ? std::optional(*text) : std::nullopt;
    reloadTasks();
}

void ChecklistSource::reloadTasks() {
    if (!m_reminders) return;
    m_reminders->tickedSince = remoteTickedSince(m_context->clock().now());
    m_reminders->reload();
}

double ChecklistSource::remoteTickedSince(double now) const {
    const double floor = now - kTickedTasksWindow;
    const auto rule = ChecklistClearing::rule(m_context->preference("clearTicked"));
    const double cutoff = ChecklistClearing::cutoff(rule, now, Calendar::current()).value_or(floor);
    return std::max({cutoff, m_remoteClearedAt.value_or(floor), floor});
}

void ChecklistSource::performInTasks(const std::string& actionID, const std::optional<std::string>& itemID,
                                     const std::optional<std::string>& input) {
    if (actionID == "settings") return m_context->openSettings();
    if (actionID == "privacy") {
        m_ports.destinations.open(SettingsPlaces::kPrivacy);
        return;
    }
    if (actionID == "allow") return requestReminders();
    if (!m_reminders) return;
    if (actionID == "check" || actionID == "uncheck") {
        if (!itemID) return;
        const bool done = actionID == "check";
        // The tick shows at once, before Tasks answers; a refusal reloads the list as Tasks has it.
        for (auto& item : m_remoteItems)
            if (item.id == *itemID) item.done = done ? std::optional(true) : std::nullopt;
        show();
        m_reminders->setDone(*itemID, done, writeAnswer(false));
    } else if (actionID == "add") {
        const auto title = input ? ChecklistStore::cleaned(*input) : std::nullopt;
        if (title) m_reminders->add(*title, writeAnswer(false));
    } else if (actionID == "rename") {
        const auto title = input ? ChecklistStore::cleaned(*input) : std::nullopt;
        if (itemID && title) m_reminders->rename(*itemID, *title, writeAnswer(false));
    } else if (actionID == "remove") {
        if (!itemID) return;
        std::erase_if(m_remoteItems, [&](const ChecklistItem& item) { return item.id == *itemID; });
        show();
        m_reminders->remove(*itemID, writeAnswer(false));
    } else if (actionID == "clear") {
        clearTasks();
    } else if (actionID == "undo") {
        undoTasksClear();
    }
    // "move" does nothing: the card keeps the list's own order.
}

RemindersBackend::Saved ChecklistSource::writeAnswer(bool showNow) {
    // Tasks may answer after the source or its link to Tasks is gone: then nothing is left to show.
    return [self = std::weak_ptr<ChecklistSource*>(m_self), showNow](bool saved) {
        const auto alive = self.lock();
        if (!alive || !*alive || !(*alive)->m_reminders) return;
        (*alive)->finishWrite(saved, showNow);
    };
}

void ChecklistSource::finishWrite(bool saved, bool showNow) {
    if (!saved) {
        m_remindersRefused = true;
        reloadTasks();
        if (m_refusalExpiry)
            m_refusalExpiry->schedule(kRefusalTime, [this] {
                m_remindersRefused = false;
                show();
            });
    }
    // A saved add or rename shows with the list Tasks sends back after the change.
    if (showNow || !saved) show();
}

void ChecklistSource::clearTasks() {
    if (std::none_of(m_remoteItems.begin(), m_remoteItems.end(), [](const auto& item) { return item.isDone(); }))
        return;
    // Ticked tasks stay ticked in Tasks; they only leave the card.
    m_remoteUndo = m_remoteClearedAt;
    m_remoteClearedAt = m_context->clock().now();
    saveClearedAt();
    std::erase_if(m_remoteItems, [](const ChecklistItem& item) { return item.isDone(); });
    show();
    reloadTasks();
    if (m_undoExpiry)
        m_undoExpiry->schedule(kUndoWindow, [this] {
            m_remoteUndo.reset();
            show();
        });
}

void ChecklistSource::undoTasksClear() {
    if (!m_remoteUndo) return;
    const std::optional<double> earlier = *m_remoteUndo;
    m_remoteUndo.reset();
    if (m_undoExpiry) m_undoExpiry->cancel();
    m_remoteClearedAt = earlier;
    saveClearedAt();
    reloadTasks();
    show();
}

void ChecklistSource::saveClearedAt() {
    std::optional<SavedInstant> saved;
    if (m_remoteClearedAt) saved = SavedInstant{*m_remoteClearedAt};
    m_context->save(saved, kClearedAtKey);
}

void ChecklistSource::requestReminders() {
    if (m_isRequesting || !m_reminders) return;
    m_isRequesting = true;
    // The system's prompt is about to show: the notch makes way for it.
    if (m_reminders->accessUndecided()) m_context->makeWayForSystemPrompt();
    const std::weak_ptr<ChecklistSource*> self = m_self;
    m_reminders->requestAccess([self] {
        const auto alive = self.lock();
        if (!alive) return;
        ChecklistSource& source = **alive;
        source.m_isRequesting = false;
        // A fresh link sees the new access.
        source.m_reminders.reset();
        source.syncReminders();
        source.show();
    });
}

void ChecklistSource::show() {
    if (!m_running) return;
    ShownVesk card;
    if (!inTasksMode()) {
        card = ChecklistCards::local(m_store->items(), m_cleared.has_value());
    } else if (!m_reminders) {
        // Without task lists on this computer there is no list to show.
        card = ChecklistCards::notice({RemindersSync::Status::Kind::missingList, {}});
    } else if (const auto status = m_reminders->status(); status.kind == RemindersSync::Status::Kind::ready) {
        card =
            ChecklistCards::taskList(m_reminders->list(), m_remoteItems, m_remoteUndo.has_value(), m_remindersRefused);
    } else {
        card = ChecklistCards::notice(status);
    }
    m_context->show(std::string(kKey), card);
}

}  // namespace nimbril
