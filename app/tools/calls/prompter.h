#pragma once

#include <optional>

#include "app/platform/change_notifier.h"
#include "app/platform/clock.h"

namespace nimbril {

// The teleprompter's rolling state, which outlives the tool's form and the panel: whether the
// rolling surface shows instead of the form, since when it has been rolling (none while paused)
// and how far it had rolled before that. The offset, in points the script has moved up, is always
// worked out from these with the rate of the moment, never added up frame by frame. Hidden (not
// showing), rolling (showing, a start) or paused (showing, no start). Owned by the composition
// root, on its clock; not stored. Main thread only; setting a field to its value tells nobody.
class Prompter : public ChangeNotifier {
public:
    explicit Prompter(const Clock& clock) : m_clock(clock) {}

    bool isShowing() const { return m_isShowing; }
    const std::optional<double>& rollingSince() const { return m_rollingSince; }
    double rolled() const { return m_rolled; }
    bool isRolling() const { return m_rollingSince.has_value(); }

    void setShowing(bool showing);
    void setRollingSince(std::optional<double> since);

    // Start: from the top, showing, rolling now.
    void begin();
    // Showing and still at `offset`.
    void showPaused(double offset);
    // `rolled` while paused; else `rolled` and what `rate` points a second covered since the start
    // (an elapsed time below 0 or not a number counts as 0: the text never moves back).
    double offset(double at, double rate) const;
    // Folds the distance covered at `rate` in and stops the clock; nothing while paused.
    void pause(double rate);
    // Rolls on from where it stands; nothing while rolling.
    void resume();
    // The rate changes: the distance covered at the old rate is folded in and the clock restarts,
    // so the place does not jump; nothing while paused.
    void respeed(double fromRate);
    // Back to the top, rolling on from there or staying paused there.
    void restart();
    // Back to the form: not showing, not rolling; the next Start begins at 0.
    void edit();

private:
    void setRolled(double rolled);

    const Clock& m_clock;
    bool m_isShowing = false;
    std::optional<double> m_rollingSince;
    double m_rolled = 0;
};

}  // namespace nimbril
