#include "app/sources/builtins/clipboard/clipboard_history_source.h"

#include "app/base/text_trim.h"
#include "app/platform/destinations/system_destinations.h"
#include "app/platform/pasteboard/paste_keys.h"
#include "app/platform/random/secure_random.h"
#include "app/platform/system_events/system_events.h"
#include "app/sources/builtin_descriptors.h"
#include "app/sources/source_context.h"
#include "app/sources/source_services.h"
#include "app/tools/clipboard/clipboard_inspection.h"
#include "app/tools/clipboard/clipboard_tools.h"

namespace nimbril {
const SourceDescriptor& ClipboardHistorySource::descriptor() { return BuiltinDescriptors::clipboardHistory(); }

SourceType ClipboardHistorySource::type() {
    return {descriptor(),
            [](std::shared_ptr<SourceContext> context, const SourceServices& services,
               const SourceSupplies&) -> std::unique_ptr<NativeSource> {
                return std::make_unique<ClipboardHistorySource>(std::move(context), ClipHistory::shared(),
                                                                Ports{.clipboard = services.clipboard,
                                                                      .scheduler = services.scheduler,
                                                                      .events = services.events,
                                                                      .destinations = services.destinations});
            }};
}

ClipboardHistorySource::ClipboardHistorySource(std::shared_ptr<SourceContext> context, ClipHistory& history,
                                               Ports ports)
    : m_context(std::move(context)),
      m_history(history),
      m_ports(ports),
      m_reader(ports.clipboard.clipboard, ports.clipboard.images, &ports.clipboard.frontmost, &makeUUID),
      m_poll(ports.scheduler),
      m_undoExpiry(ports.scheduler),
      m_paste(ports.scheduler) {}

ClipboardHistorySource::~ClipboardHistorySource() = default;

bool ClipboardHistorySource::isOn(std::string_view name) const { return m_context->flag(name).value_or(false); }

bool ClipboardHistorySource::isAllowed() const { return m_reader.access() == PasteAccess::allowed; }

bool ClipboardHistorySource::isTrusted() const { return m_ports.clipboard.paste.isTrusted(); }

void ClipboardHistorySource::start() {
    m_isRunning = true;
    check();
    m_observation = m_history.observe([this] {
        if (m_isRunning) show();
    });
    show();
    startPolling();
    m_events = m_ports.events.subscribe([this](SystemEvent event) {
        switch (event) {
            case SystemEvent::screensAsleep:
            case SystemEvent::sessionInactive:
                stopPolling();
                break;
            case SystemEvent::screensAwake:
            case SystemEvent::sessionActive:
                startPolling();
                break;
            case SystemEvent::locked:
                screenLocked();
                break;
            default:
                break;
        }
    });
}

void ClipboardHistorySource::stop() {
    m_isRunning = false;
    stopPolling();
    m_undoExpiry.cancel();
    m_cleared.reset();
    m_events.cancel();
    m_observation.cancel();
    m_lastShown.reset();
}

void ClipboardHistorySource::check() {
    const bool allowed = isAllowed();
    if (m_wasAllowed != allowed) {
        m_wasAllowed = allowed;
        show();
    }
    const std::int64_t count = m_reader.changeCount();
    if (m_lastChangeCount == count) return;
    m_lastChangeCount = count;
    if (!allowed) {
        if (m_unreadTool) {
            m_unreadTool.reset();
            show();
        }
        return;
    }
    const double now = m_context->clock().now();
    // The copy is recorded at once; an app whose name takes reading desktop entries is named when
    // that is done, if the clip is still there.
    const auto appNamed = [alive = std::weak_ptr<bool>(m_alive), &history = m_history](const std::string& clipID,
                                                                                       std::optional<std::string> app) {
        if (alive.lock() && app) history.nameApp(clipID, *app);
    };
    if (auto clip = m_reader.read(now, appNamed)) {
        clip->inspect(now);
        m_history.add(std::move(*clip));
    }
}

void ClipboardHistorySource::startPolling() {
    if (!m_isRunning || m_isPolling) return;
    m_isPolling = true;
    schedulePoll();
}

void ClipboardHistorySource::schedulePoll() {
    // Each tick schedules the next once it is done, so a slow read never stacks ticks up.
    m_poll.schedule(kPollInterval, [this] {
        check();
        if (m_isPolling) schedulePoll();
    });
}

void ClipboardHistorySource::stopPolling() {
    m_isPolling = false;
    m_poll.cancel();
}

void ClipboardHistorySource::screenLocked() {
    if (!isOn("clearOnLock")) return;
    m_undoExpiry.cancel();
    m_cleared.reset();
    m_history.setClips({});
    show();
}

void ClipboardHistorySource::detectUnread() {
    // Detection here answers at once, so no copy can slip in between noting the count and using
    // the answer.
    m_unreadTool = m_reader.detectedKind();
    show();
}

void ClipboardHistorySource::openUnread() {
    const auto text = m_reader.readText();
    if (!text) return;
    const auto kind = ClipboardInspection::inspect(*text, m_context->clock().now(), {}, {}).detectedKind;
    const auto chosen = kind ? kind : m_unreadTool;
    if (chosen) openTool(*chosen, *text);
}

void ClipboardHistorySource::openTool(ClipboardKind kind, std::string_view text) {
    m_context->openTool(ClipboardTools::toolID(kind), ToolInput::text(std::string(trimmedWhiteSpace(text))));
}

void ClipboardHistorySource::pick(const Clip& clip) {
    m_reader.write(clip);
    Clip again = clip;
    again.copiedAt = m_context->clock().now();
    m_history.add(std::move(again));
    m_lastChangeCount = m_reader.changeCount();
    if (!isOn("paste") || !isTrusted()) return;
    m_context->closeNotch();
    m_paste.schedule(kPasteDelay, [&paste = m_ports.clipboard.paste] { paste.post(); });
}

void ClipboardHistorySource::perform(const std::string& actionID, const std::string&,
                                     const std::optional<std::string>&) {
    const auto idAfter = [&](std::string_view verb) -> std::optional<std::string> {
        if (!actionID.starts_with(verb)) return std::nullopt;
        return actionID.substr(verb.size());
    };
    if (actionID == "clear") {
        m_cleared = m_history.clips();
        m_history.setClips({});
        m_undoExpiry.schedule(kUndoWindow, [this] {
            m_cleared.reset();
            show();
        });
        show();
    } else if (actionID == "undo") {
        if (!m_cleared) return;
        const std::vector<Clip> saved = std::move(*m_cleared);
        m_cleared.reset();
        m_undoExpiry.cancel();
        m_history.restore(saved);
        show();
    } else if (actionID == "settings") {
        m_ports.destinations.open(SettingsPlaces::kPrivacy);
    } else if (actionID == "allowPasting") {
        m_ports.destinations.open(SettingsPlaces::kAccessibility);
    } else if (actionID == "openUnread") {
        openUnread();
    } else if (const auto id = idAfter("copy:")) {
        if (const auto clip = m_history.clip(*id); clip) pick(*clip);
    } else if (const auto id = idAfter("tool:")) {
        if (const auto clip = m_history.clip(*id); clip && clip->tool && clip->text) openTool(*clip->tool, *clip->text);
    } else if (const auto id = idAfter("remove:")) {
        m_history.remove(*id);
    }
}

void ClipboardHistorySource::demandChanged(SourceDemand demand) {
    if (demand != SourceDemand::Focused) return;
    check();
    m_history.pruneMissingFiles();
    if (m_reader.access() == PasteAccess::asks)
        detectUnread();
    else
        show();
}

void ClipboardHistorySource::preferenceChanged(const std::string&) {
    if (isOn("paste") && !isTrusted()) {
        m_context->makeWayForSystemPrompt();
        m_ports.clipboard.paste.ask();
    }
    show();
}

void ClipboardHistorySource::show() {
    if (!m_isRunning) return;
    ClipboardHistoryPresenter::State state;
    state.access = m_reader.access();
    state.canUndo = m_cleared.has_value() && m_history.clips().empty();
    state.pastes = isOn("paste") && isTrusted();
    state.needsTrust = isOn("paste") && !isTrusted();
    state.unread = m_unreadTool;
    std::vector<ClipItem> items;
    if (state.access == PasteAccess::allowed)
        for (const Clip& clip : m_history.clips()) items.push_back(ClipboardHistoryPresenter::item(clip));
    ShownVesk card = ClipboardHistoryPresenter::vesk(items, state);
    if (card == m_lastShown) return;
    m_lastShown = card;
    m_context->show(std::string(ClipboardHistoryPresenter::kCardKey), card);
}

}  // namespace nimbril
