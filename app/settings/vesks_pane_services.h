#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/platform/subscription.h"

namespace nimbril {

class BackgroundWork;
class BuiltinDirectory;
class Clock;
class CustomVeskStore;
class ExtensionCatalog;
class ExtensionDirectory;
class HttpClient;
class LayoutStore;
class LinkOpener;
class Scheduler;
class ZipUnpacker;

// What the Vesks pane reaches: the extension host, the scheduler of its option fields, the worker
// that reviews packages, the unpacker of package files, the clock and the opener of web pages;
// and, where the pane has them, the built-in sources, the person's layout, the public directory,
// the package picker and the custom vesks: each left out leaves out what needs it.
struct VesksPaneServices {
    // The editor of the person's custom vesks, and where its Test asks.
    struct CustomVesks {
        CustomVeskStore& store;
        HttpClient& web;
    };
    using PackageChooser = std::function<void(std::function<void(std::optional<std::filesystem::path>)> chosen)>;

    ExtensionDirectory& extensions;
    Scheduler& scheduler;
    // Where a package is reviewed, off the main thread.
    BackgroundWork& work;
    // What unpacks a package file for its review (folders are reviewed without it).
    const ZipUnpacker& archives;
    // The time of the directory's refresh and the rows' times.
    const Clock& clock;
    // Opens a web address in the person's browser.
    LinkOpener& webPages;
    // Calls `changed` after every change the extension host publishes, while the subscription lives.
    std::function<Subscription(std::function<void()> changed)> observeExtensions;
    // The built-in sources, listed first; without them the extensions are listed under no header.
    std::optional<std::reference_wrapper<BuiltinDirectory>> builtins;
    // Where what is listed is placed; without it an extension's page shows its enabled switch in
    // place of its placement, and a built-in source has no page.
    std::optional<std::reference_wrapper<LayoutStore>> layouts;
    // The public directory behind "Browse…".
    std::optional<std::reference_wrapper<ExtensionCatalog>> catalog;
    // Opens the package picker without blocking; `chosen` gets the package, or nothing when the
    // person closed it. Behind "Install…", which an empty one leaves out.
    PackageChooser choosePackage;
    // The section on the custom source's page.
    std::optional<CustomVesks> customVesks;
};

}  // namespace nimbril
