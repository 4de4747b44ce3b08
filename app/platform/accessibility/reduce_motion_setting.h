#pragma once

#include <functional>

namespace nimbril {

// Whether the person has asked the desktop for less motion. Views replace their animations
// with a short fade, and still or skip their effects, while it is on.
class ReduceMotionSetting {
public:
    using Changed = std::function<void(bool on)>;

    virtual ~ReduceMotionSetting() = default;
    virtual bool isOn() const = 0;
    // `changed` runs on the main thread after each change; a later call replaces it.
    virtual void observe(Changed changed) = 0;
};

// A setting that changes only when told; tests and offline renders use it.
class FakeReduceMotionSetting final : public ReduceMotionSetting {
public:
    explicit FakeReduceMotionSetting(bool on = false) : m_on(on) {}
    bool isOn() const override { return m_on; }
    void observe(Changed changed) override { m_changed = std::move(changed); }
    void set(bool on) {
        if (on == m_on) return;
        m_on = on;
        if (m_changed) m_changed(on);
    }

private:
    bool m_on;
    Changed m_changed;
};

}  // namespace nimbril
