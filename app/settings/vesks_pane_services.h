#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace nimbril {

class BackgroundWork;
class BuiltinDirectory;
class CustomVeskStore;
class ExtensionCatalog;
class ExtensionDirectory;
class HttpClient;
class LayoutStore;
class Scheduler;
class ZipUnpacker;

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
    // Where a package is reviewed; none reviews on the main thread.
    BackgroundWork* work = nullptr;
    // The public directory behind "Browse…"; none leaves it out.
    ExtensionCatalog* catalog = nullptr;
    // The time now, seconds since 1970, for the directory's refresh and the rows' times; always
    // given.
    std::function<double()> now;
    // Opens the package picker without blocking; `chosen` gets the package, or nothing when
    // the person closed it. None leaves "Install…" out.
    std::function<void(std::function<void(std::optional<std::filesystem::path>)> chosen)> choosePackage;
    // The person's custom vesks, edited on the custom source's page; none leaves the section out.
    CustomVeskStore* customVesks = nullptr;
    // Where the custom vesk editor's Test asks; none disables it.
    HttpClient* web = nullptr;
    // What unpacks a package file for its review; none fails every package file (folders are
    // reviewed all the same).
    const ZipUnpacker* archives = nullptr;
};

}  // namespace nimbril
