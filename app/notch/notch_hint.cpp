#include "app/notch/notch_hint.h"

#include <algorithm>

namespace nimbril {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

int wordCount(const std::string& text) {
    int words = 0;
    bool inWord = false;
    for (const char c : text) {
        if (isSpace(c)) {
            inWord = false;
        } else if (!inWord) {
            inWord = true;
            ++words;
        }
    }
    return words;
}

}  // namespace

NotchHint::NotchHint(HintWindows& windows, Scheduler& scheduler) : m_windows(windows), m_dismissal(scheduler) {}

NotchHint::~NotchHint() {
    if (m_window) m_window->orderOut();
}

double NotchHint::readingTime(const std::string& text, const std::optional<std::string>& detail) {
    const int words = wordCount(text + " " + detail.value_or(""));
    const int milliseconds = std::min(2600 + 250 * std::max(words - 8, 0), 8000);
    return milliseconds / 1000.0;
}

Rect NotchHint::frame(Size size, const ScreenInfo& screen, std::optional<double> below) {
    const double workTop = screen.visibleFrame.top();
    const double top = std::max(below.value_or(workTop), workTop);
    return {screen.frame.midX() - size.width / 2, top + kGap, size.width, size.height};
}

void NotchHint::show(const std::string& text, const std::optional<std::string>& detail, const ScreenInfo& screen,
                     std::optional<double> below) {
    m_dismissal.cancel();
    if (m_window) m_window->orderOut();
    m_window.reset();

    if (m_suppressed) return;
    m_reducesMotion = m_windows.reducesMotion();
    const HintLabel label{text, detail};
    m_window = m_windows.show(label, frame(m_windows.fittingSize(label), screen, below), !m_reducesMotion);
    if (!m_window) return;
    m_windows.announce(detail ? text + ". " + *detail : text);
    m_dismissal.schedule(readingTime(text, detail), [this] { dismiss(); });
}

void NotchHint::setSuppressed(bool suppressed) {
    m_suppressed = suppressed;
    if (!suppressed) return;
    m_dismissal.cancel();
    if (m_window) m_window->orderOut();
    m_window.reset();
}

void NotchHint::dismiss() {
    if (!m_window) return;
    if (m_reducesMotion) {
        m_window->orderOut();
        m_window.reset();
        return;
    }
    m_window->fadeOut(kFadeOut);
    // The fade belongs to this window: a newer hint cancels it together with the window.
    m_dismissal.schedule(kFadeOut, [this] {
        if (m_window) m_window->orderOut();
        m_window.reset();
    });
}

}  // namespace nimbril
