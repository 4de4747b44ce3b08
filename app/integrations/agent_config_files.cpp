#include "app/integrations/agent_config_files.h"

#include "app/base/file_bytes.h"
#include "app/base/utf8.h"

#include "app/platform/files/atomic_file.h"
#include "app/platform/files/file_status.h"
#include "app/platform/files/private_folder.h"


namespace nimbril {
namespace fs = std::filesystem;

namespace {

bool fileExists(const fs::path& file) {
    std::error_code ec;
    return fs::exists(file, ec);
}

// Reads every byte through any link; the error is a sentence naming the file.
IntegrationResult<std::string> readBytes(const fs::path& file) {
    auto bytes = readFileBytes(file, kMaxDocumentFileBytes);
    if (!bytes.ok()) return IntegrationError::other("Could not read " + file.string() + ": " + bytes.error().reason());
    return std::move(bytes).value();
}

// A rewritten file keeps the permissions it had, so a settings file the person keeps private
// does not become readable by others.
unsigned modeToWrite(const fs::path& target) { return regularFileMode(target).value_or(0644); }

IntegrationResult<void> writeAtomically(const fs::path& file, const std::string& text) {
    const fs::path target = AgentConfigFiles::resolvedWriteTarget(file);
    if (auto failure = createFolders(target.parent_path()); !failure.ok()) return failure;
    // The writer follows one level of link itself, as the target above does.
    if (auto written = writeFileAtomically(file, text, modeToWrite(target)); !written.ok())
        return IntegrationError::other(written.error());
    return IntegrationResult<void>::success();
}

}  // namespace

std::string readTextOrEmpty(const fs::path& file) {
    std::string text;
    if (!readWholeFile(file, text) || !isValidUtf8(text)) return {};
    return text;
}

IntegrationResult<void> createFolders(const fs::path& folder) {
    if (folder.empty()) return IntegrationResult<void>::success();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return IntegrationError::other("Could not create the folder " + folder.string() + ": " + ec.message());
    return IntegrationResult<void>::success();
}

IntegrationResult<void> createOwnFolders(const fs::path& supportDir, const fs::path& folder) {
    for (const fs::path& made : {supportDir, folder}) {
        if (made.empty()) continue;
        if (auto ensured = ensureOwnerOnlyFolder(made); !ensured.ok())
            return IntegrationError::other("Could not create the folder " + made.string() + ": " +
                                           ensured.error().message());
    }
    return IntegrationResult<void>::success();
}

IntegrationResult<ConfigJson> AgentConfigFiles::readJsonObject(const fs::path& file) const {
    if (!fileExists(file)) return ConfigJson::object();
    auto bytes = readBytes(file);
    if (!bytes) return bytes.error();
    if (bytes->empty()) return ConfigJson::object();
    auto parsed = parseConfigJson(*bytes);
    if (!parsed) return parsed.error();
    if (!parsed->is_object()) return IntegrationError::malformedConfig(file.string());
    return std::move(parsed.value());
}

IntegrationResult<std::string> AgentConfigFiles::canonicalizedContents(const fs::path& file) const {
    if (readTextOrEmpty(file).empty()) return std::string();
    auto object = readJsonObject(file);
    if (!object) return object.error();
    return canonicalJsonText(*object);
}

IntegrationResult<void> AgentConfigFiles::write(const std::string& text, const fs::path& file) const {
    return writeAtomically(file, text);
}

fs::path AgentConfigFiles::resolvedWriteTarget(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_symlink(file, ec)) return file;
    fs::path destination = fs::read_symlink(file, ec);
    if (ec) return file;
    if (!destination.is_absolute()) destination = file.parent_path() / destination;
    return destination.lexically_normal();
}

IntegrationResult<void> AgentConfigFiles::checkUnchanged(const PlannedChange& change, bool canonical) const {
    std::string current;
    if (canonical) {
        auto contents = canonicalizedContents(change.configPath);
        if (!contents) return contents.error();
        current = std::move(contents.value());
    } else {
        current = readTextOrEmpty(change.configPath);
    }
    if (current != change.before) return IntegrationError::configChangedSincePreview(change.configPath);
    return IntegrationResult<void>::success();
}

IntegrationResult<void> AgentConfigFiles::apply(const PlannedChange& change, bool canonical) const {
    if (auto failure = checkUnchanged(change, canonical); !failure.ok()) return failure;
    if (change.backupPath)
        if (auto failure = backupIfNeeded(change.configPath, std::string(agentInfo(change.agent).rawValue));
            !failure.ok())
            return failure;
    if (!isValidUtf8(change.after)) return IntegrationError::malformedConfig(change.configPath);
    return writeAtomically(change.configPath, change.after);
}

fs::path AgentConfigFiles::backupFile(const fs::path& file, const std::string& folder) const {
    return m_supportDir / "backups" / folder / file.filename();
}

IntegrationResult<void> AgentConfigFiles::backupIfNeeded(const fs::path& file, const std::string& folder) const {
    if (!fileExists(file)) return IntegrationResult<void>::success();
    const fs::path backup = backupFile(file, folder);
    if (auto failure = createOwnFolders(m_supportDir, backup.parent_path()); !failure.ok()) return failure;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(backup, ec)))
        return IntegrationResult<void>::success();  // only the first backup counts
    auto bytes = readBytes(file);
    if (!bytes) return bytes.error();
    // A copy in the support folder is the person's alone, whatever the agent's file allows.
    if (auto written = writeFileAtomically(backup, *bytes); !written.ok())
        return IntegrationError::other(written.error());
    return IntegrationResult<void>::success();
}

std::optional<std::string> AgentConfigFiles::backupPath(const fs::path& file, const std::string& folder) const {
    if (!fileExists(file)) return std::nullopt;
    return backupFile(file, folder).string();
}

}  // namespace nimbril
