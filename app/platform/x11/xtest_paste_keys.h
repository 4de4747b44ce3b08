#pragma once

#include <memory>

#include "app/platform/pasteboard/paste_keys.h"

namespace nimbril {

class XcbConnection;

// Ctrl+V through the XTEST extension, which any X11 client may use: trusted exactly when the
// server has it. Terminals expect Ctrl+Shift+V and get the plain shortcut all the same.
class XTestPasteKeys final : public PasteKeys {
public:
    explicit XTestPasteKeys(std::unique_ptr<XcbConnection> connection);
    ~XTestPasteKeys() override;

    bool isTrusted() const override { return m_hasXTest; }
    // X11 asks nobody; there is nothing to allow.
    void ask() override {}
    void post() override;

private:
    std::unique_ptr<XcbConnection> m_connection;
    bool m_hasXTest = false;
};

}  // namespace nimbril
