#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/platform/pasteboard/clipboard_services.h"
#include "app/platform/scheduler.h"
#include "app/platform/subscription.h"
#include "app/sources/builtins/clipboard/clip_history.h"
#include "app/sources/builtins/clipboard/clipboard_history_presenter.h"
#include "app/sources/builtins/clipboard/clipboard_reader.h"
#include "app/sources/native_source.h"

namespace nimbril {

class SourceContext;
class SystemDestinations;
class SystemEvents;

// The clipboard history card, "history": watches the clipboard once a second, records each new
// copy in the shared history, copies a picked clip back (and pastes it when asked and able),
// opens the tool a recognised copy belongs to, and can forget everything when the session locks.
// The poll rests while the screens sleep or another session is in front.
//
// Main thread only.
class ClipboardHistorySource final : public NativeSource {
public:
    static constexpr double kPollInterval = 1;
    static constexpr double kUndoWindow = 10;
    // The notch needs this long to close and hand the keyboard back before the paste keys go.
    static constexpr double kPasteDelay = 0.18;

    static const SourceDescriptor& descriptor();
    static SourceType type();

    // The clipboard and what goes with it, the poll's waits, the screens' and the session's news,
    // and the settings the card opens.
    struct Ports {
        ClipboardServices clipboard;
        Scheduler& scheduler;
        SystemEvents& events;
        SystemDestinations& destinations;
    };

    ClipboardHistorySource(std::shared_ptr<SourceContext> context, ClipHistory& history, Ports ports);
    ~ClipboardHistorySource() override;

    void start() override;
    void stop() override;
    void perform(const std::string& actionID, const std::string& veskID,
                 const std::optional<std::string>& input) override;
    void demandChanged(SourceDemand demand) override;
    void preferenceChanged(const std::string& name) override;

private:
    bool isOn(std::string_view name) const;
    bool isAllowed() const;
    bool isTrusted() const;
    void check();
    void startPolling();
    void schedulePoll();
    void stopPolling();
    void screenLocked();
    void detectUnread();
    void openUnread();
    void pick(const Clip& clip);
    void openTool(ClipboardKind kind, std::string_view text);
    void show();

    std::shared_ptr<SourceContext> m_context;
    ClipHistory& m_history;
    Ports m_ports;
    ClipboardReader m_reader;
    std::optional<std::int64_t> m_lastChangeCount;
    ScheduledTask m_poll;
    ScheduledTask m_undoExpiry;
    ScheduledTask m_paste;
    Subscription m_observation;
    Subscription m_events;
    bool m_isRunning = false;
    bool m_isPolling = false;
    std::optional<std::vector<Clip>> m_cleared;
    std::optional<ClipboardKind> m_unreadTool;
    std::optional<bool> m_wasAllowed;
    std::optional<ShownVesk> m_lastShown;
    // Lets an app named after this source is gone find it gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace nimbril
