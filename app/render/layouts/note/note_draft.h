#pragma once

#include <optional>
#include <string>

#include "app/base/wired.h"
#include "app/platform/scheduler.h"

namespace nimbril {

// The text a person is writing on a note page, and when it goes to the card's producer: 0.6 s
// after the last change, at once when writing stops, and never twice the same text. Text the
// producer sends back replaces the draft only while the draft holds nothing unsent. It also
// keeps the page's "Copied" mark for 1.2 s. Main thread; waits through the scheduler.
class NoteDraft {
public:
    static constexpr double kSaveDelay = 0.6;
    static constexpr double kCopiedFor = 1.2;

    NoteDraft(Scheduler& scheduler, std::string text);

    // The whole text to send as the note's "edit" press.
    Wired<void(const std::string& text)> onSend{"NoteDraft::onSend"};
    // The draft, the writing flag or the copied mark changed.
    Wired<void()> onChange{"NoteDraft::onChange"};

    const std::string& draft() const { return m_draft; }
    const std::string& lastSent() const { return m_lastSent; }
    bool isWriting() const { return m_writing; }
    bool isSavePending() const { return m_save.isScheduled(); }
    // The start of the line copied in the last 1.2 s.
    std::optional<long long> copiedLine() const { return m_copied; }

    // The person changed the text; a save follows 0.6 s after the last change.
    void edit(std::string text);
    // The producer's text of a new payload.
    void adopt(const std::string& text);
    // The editor took the keyboard focus.
    void startWriting();
    // Focus lost, Escape or the page going away: what is unsent goes now. True when the page
    // was writing, so the caller hands back the keyboard.
    bool stopWriting();
    // A line starting at `lineStart` was copied.
    void markCopied(long long lineStart);

private:
    void setDraft(std::string text);
    void send();

    Scheduler& m_scheduler;
    ScheduledTask m_save;
    ScheduledTask m_copiedReset;
    std::string m_draft;
    std::string m_lastSent;
    bool m_writing = false;
    std::optional<long long> m_copied;
};

}  // namespace nimbril
