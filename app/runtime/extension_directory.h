#pragma once

#include "app/base/result.h"
#include "app/runtime/extension_directory_error.h"
#include "app/runtime/extension_sign_in.h"
#include "app/runtime/installed_extension.h"
#include "app/system/preference_backing.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace nimbril {

// What the settings window reads and does with the installed extensions.
class ExtensionDirectory : public PreferenceBacking {
public:
    virtual const std::vector<InstalledExtension>& extensions() const = 0;
    virtual bool isRuntimeReady() const = 0;
    virtual const std::optional<std::string>& runtimeError() const = 0;
    virtual std::optional<std::uint16_t> webhookPort() const = 0;

    virtual void setEnabled(bool enabled, const std::string& id) = 0;
    virtual void runNow(const std::string& id) = 0;
    virtual void reload(const std::string& id) = 0;
    virtual void revealInFiles(const std::string& id) = 0;
    virtual Result<void, ExtensionDirectoryError> install(const std::filesystem::path& folder) = 0;
    virtual Result<void, ExtensionDirectoryError> uninstall(const std::string& id) = 0;
    // The declared sign-ins of an extension, by name in code point order.
    virtual std::vector<ExtensionSignIn> signIns(const std::string& id) const = 0;
    // Starts a browser sign-in; returns at once.
    virtual void connect(const std::string& id, const std::string& provider) = 0;
    // Removes one stored connection; returns at once.
    virtual void disconnect(const std::string& id, const std::string& provider, const std::string& connection) = 0;
};

}  // namespace nimbril
