#include "app/sources/builtins/checklist/checklist_source.h"

#include <algorithm>
#include <charconv>

#include "app/model/calendar.h"
#include "app/sources/builtin_descriptors.h"
#include "app/sources/builtins/checklist/checklist_clearing.h"

namespace nimbril {
namespace {

// A move's target: a decimal integer with an optional sign; none for anything else.
std::optional<long long> moveIndex(const std::string& text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

}  // namespace

const SourceDescriptor& ChecklistSource::descriptor() { return BuiltinDescriptors::checklist(); }

SourceType ChecklistSource::type() {
    return {descriptor(), [](std::shared_ptr<SourceContext> context) -> std::unique_ptr<NativeSource> {
                // Without a support folder (offline renders) the list lives in memory only.
                std::optional<std::filesystem::path> file;
                if (!context->supportFolder().empty()) file = context->supportFolder() / "checklist.json";
                const SourceContext* clockOwner = context.get();
                auto store = std::make_unique<ChecklistStore>(file, [clockOwner] { return clockOwner->clock().now(); });
                return std::make_unique<ChecklistSource>(std::move(context), std::move(store));
            }};
}

ChecklistSource::ChecklistSource(std::shared_ptr<SourceContext> context, std::unique_ptr<ChecklistStore> store)
    : m_context(std::move(context)), m_store(std::move(store)) {}

ChecklistSource::~ChecklistSource() = default;

void ChecklistSource::start() {
    m_running = true;
    if (Scheduler* scheduler = m_context->scheduler()) {
        m_undoExpiry.emplace(*scheduler);
        m_clearing.emplace(*scheduler);
    }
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
    m_cleared.reset();
}

void ChecklistSource::preferenceChanged(const std::string&) {
    clearOldTicks();
    show();
}

void ChecklistSource::performOnItem(const std::string& actionID, const std::string&,
                                    const std::optional<std::string>& itemID, const std::optional<std::string>& input) {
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
        if (const auto index = moveIndex(*input)) m_store->move(*itemID, *index);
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

void ChecklistSource::show() {
    if (!m_running) return;
    ShownVesk card;
    card.state = VeskState::Idle;
    card.title = "Checklist";
    card.icon = "checklist";
    ChecklistContent content;
    content.items = m_store->items();
    content.addable = true;
    content.editable = true;
    content.placeholder = "Add an item";
    card.content = std::move(content);
    if (m_cleared)
        card.actions.push_back(
            VeskAction::button("undo", "Undo Clear", VeskAction::Role::Default, "arrow.uturn.backward"));
    m_context->show(std::string(kKey), card);
}

}  // namespace nimbril
