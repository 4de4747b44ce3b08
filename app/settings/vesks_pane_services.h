#pragma once

#include <functional>
#include <memory>
#include <string>

namespace nimbril {

class BuiltinDirectory;
class ExtensionDirectory;
class LayoutStore;
class Scheduler;

// What the Vesks pane reaches: the extension host, the built-in sources, the person's layout,
// the scheduler of its option fields and the opener of web pages. Each may be absent; the pane
// leaves out what needs it.
struct VesksPaneServices {
    ExtensionDirectory* extensions = nullptr;
    BuiltinDirectory* builtins = nullptr;
    LayoutStore* layouts = nullptr;
    Scheduler* scheduler = nullptr;
    std::function<void(const std::string& url)> openWebPage;
    // Calls `changed` after every change the extension host publishes, for as long as the
    // returned handle is held.
    std::function<std::shared_ptr<void>(std::function<void()> changed)> observeExtensions;
};

}  // namespace nimbril
