#pragma once

#include <functional>

namespace nimbril {

// Whether the desktop asks applications for a dark appearance. Windows that follow it redraw
// in their dark colours while it is on.
class ColorSchemeSetting {
public:
    using Changed = std::function<void(bool dark)>;

    virtual ~ColorSchemeSetting() = default;
    virtual bool prefersDark() const = 0;
    // `changed` runs on the main thread after each change; a later call replaces it.
    virtual void observe(Changed changed) = 0;
};

// A setting that changes only when told; tests and offline renders use it.
class FakeColorSchemeSetting final : public ColorSchemeSetting {
public:
    explicit FakeColorSchemeSetting(bool dark = false) : m_dark(dark) {}
    bool prefersDark() const override { return m_dark; }
    void observe(Changed changed) override { m_changed = std::move(changed); }
    void set(bool dark) {
        if (dark == m_dark) return;
        m_dark = dark;
        if (m_changed) m_changed(dark);
    }

private:
    bool m_dark;
    Changed m_changed;
};

}  // namespace nimbril
