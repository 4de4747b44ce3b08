#pragma once

namespace nimbril {

// Types the paste shortcut into the window that has the keyboard. Main thread only.
class PasteKeys {
public:
    virtual ~PasteKeys() = default;
    // Whether keys can be sent to other programs at all.
    virtual bool isTrusted() const = 0;
    // Asks the person to allow it, where the desktop has such a question.
    virtual void ask() = 0;
    // Presses and releases Ctrl+V now.
    virtual void post() = 0;
};

// Where no keys can be sent (Wayland, no XTEST): never trusted, posts nothing.
class UnavailablePasteKeys final : public PasteKeys {
public:
    bool isTrusted() const override { return false; }
    void ask() override {}
    void post() override {}
};

class FakePasteKeys final : public PasteKeys {
public:
    bool trusted = true;
    int asks = 0;
    int posts = 0;

    bool isTrusted() const override { return trusted; }
    void ask() override { ++asks; }
    void post() override { ++posts; }
};

}  // namespace nimbril
