#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "app/platform/pasteboard/frontmost_app.h"
#include "app/platform/x11/window_class_names.h"

namespace nimbril {

class BackgroundWork;
class XcbConnection;

// The active window of the window manager (_NET_ACTIVE_WINDOW), named by the desktop entry its
// WM_CLASS points to, else by the class itself; each class is looked up once, on a worker, while
// the entries' folders stay as they are. The window is the one active when asked, whenever its
// name comes.
class X11FrontmostApp final : public FrontmostApp {
public:
    X11FrontmostApp(std::unique_ptr<XcbConnection> connection, std::vector<std::filesystem::path> dataFolders,
                    BackgroundWork& background);
    ~X11FrontmostApp() override;

    void name(Named named) const override;

private:
    std::optional<std::string> activeWindowClass() const;

    std::unique_ptr<XcbConnection> m_connection;
    mutable WindowClassNames m_names;
};

}  // namespace nimbril
