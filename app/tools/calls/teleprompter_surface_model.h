#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/tools/calls/teleprompter_tool.h"

namespace nimbril {

// What the rolling surface binds: where the script stands for a frame, when it has finished, the
// taps and glyphs of its controls, the speed and size choices, and the hold that keeps the notch
// open while it shows. One per surface on screen, built with the session's script and choices;
// the rolling state it drives outlives it. Main thread only.
class TeleprompterSurfaceModel {
public:
    using Speed = TeleprompterTool::Speed;
    using Size = TeleprompterTool::Size;

    // At offset 0 the first line starts this far below the top of the script area.
    static constexpr double kFirstLineInset = 37.5;

    struct Hooks {
        // Store a new choice in the tool session.
        std::function<void(Speed)> setSpeed;
        std::function<void(Size)> setSize;
        // Keeps the notch from closing on its own while held.
        std::function<void(bool hold)> holdOpen;
    };

    TeleprompterSurfaceModel(Prompter& prompter, const Clock& clock, std::string script, Speed speed, Size size,
                             Hooks hooks);
    ~TeleprompterSurfaceModel();
    TeleprompterSurfaceModel(const TeleprompterSurfaceModel&) = delete;
    TeleprompterSurfaceModel& operator=(const TeleprompterSurfaceModel&) = delete;

    const std::string& script() const { return m_script; }
    Speed speed() const { return m_speed; }
    Size size() const { return m_size; }
    double rate() const { return TeleprompterTool::rate(m_speed, m_size); }
    bool isHolding() const { return m_holding; }
    bool isRolling() const { return m_prompter.isRolling(); }
    double scriptHeight() const { return m_scriptHeight; }

    // Holds the notch open.
    void appear();
    // Pauses a roll where it stands and lets the notch go.
    void disappear();

    // The laid-out script's height, whenever it changes.
    void setScriptHeight(double height);
    // One frame at `at`: the offset, after the finished test has paused a roll that just reached
    // the end (its first reading sets no change).
    double frame(double at);
    // How far up the laid-out text is drawn: the offset less the first line's inset.
    double textShift(double offset) const { return offset - kFirstLineInset; }
    // Finished: a measured script whose bottom edge has come up to where its first line started.
    static bool isFinished(double offset, double scriptHeight) { return scriptHeight > 0 && offset >= scriptHeight; }

    // A tap on the script, or the primary glyph: pauses a roll, resumes a pause (past the end too).
    void togglePlay();
    // "Edit the script": back to the form; the next Start begins at 0.
    void editScript();
    // "From the top".
    void fromTheTop();
    // The segmented choices: a known raw value is stored, then the roll goes on at the new rate
    // from where it stands; an unknown one is ignored.
    void chooseSpeed(std::string_view raw);
    void chooseSize(std::string_view raw);

    // The primary glyph: its symbol and label.
    std::string playSymbol() const { return isRolling() ? "pause.fill" : "play.fill"; }
    std::string playLabel() const { return isRolling() ? "Pause" : "Roll"; }

private:
    void hold(bool value);

    Prompter& m_prompter;
    const Clock& m_clock;
    std::string m_script;
    Speed m_speed;
    Size m_size;
    Hooks m_hooks;
    double m_scriptHeight = 0;
    bool m_holding = false;
    std::optional<bool> m_wasFinished;
};

}  // namespace nimbril
