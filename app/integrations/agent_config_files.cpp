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

// Gives a file written by a connection that could not finish the bytes it held before, or removes
// it when it was new. Best effort: the first backup keeps the old bytes whatever happens here.
void putBack(const fs::path& file, const std::optional<std::string>& held) {
    if (held) {
        (void)writeAtomically(file, *held);
        return;
    }
    std::error_code ignored;
    fs::remove(AgentConfigFiles::resolvedWriteTarget(file), ignored);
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
    const fs::path file = change.configPath;
    const auto changed = [&change] { return IntegrationError::configChangedSincePreview(change.configPath); };
    // A file that appeared since the review, or went, is not what the person saw.
    if (fileExists(file) != change.fileExisted()) return changed();
    std::string current;
    if (change.fileExisted()) {
        auto bytes = readFileBytes(file, kMaxDocumentFileBytes);
        if (!bytes.ok() || !isValidUtf8(bytes.value())) return changed();
        current = std::move(bytes).value();
    }
    if (canonical && !current.empty()) {
        auto parsed = parseConfigJson(current);
        if (!parsed) return parsed.error();
        if (!parsed->is_object()) return IntegrationError::malformedConfig(file.string());
        auto text = canonicalJsonText(*parsed);
        if (!text) return text.error();
        current = std::move(text.value());
    }
    if (current != change.before) return changed();
    return IntegrationResult<void>::success();
}

IntegrationResult<void> AgentConfigFiles::checkAllUnchanged(std::span<const ReviewedFile> files) const {
    for (const ReviewedFile& file : files)
        if (auto failure = checkUnchanged(file.change, file.canonical); !failure.ok()) return failure;
    return IntegrationResult<void>::success();
}

IntegrationResult<void> AgentConfigFiles::apply(const PlannedChange& change, bool canonical) const {
    const ReviewedFile file{change, canonical};
    if (auto failure = checkUnchanged(change, canonical); !failure.ok()) return failure;
    return writeTogether(std::span(&file, 1));
}

IntegrationResult<void> AgentConfigFiles::writeTogether(std::span<const ReviewedFile> files) const {
    for (const ReviewedFile& file : files)
        if (!isValidUtf8(file.change.after)) return IntegrationError::malformedConfig(file.change.configPath);
    for (const ReviewedFile& file : files)
        if (file.change.backupPath)
            if (auto failure =
                    backupIfNeeded(file.change.configPath, std::string(agentInfo(file.change.agent).rawValue));
                !failure.ok())
                return failure;
    // What each file holds now (none: no file), to put back should a later write fail.
    std::vector<std::optional<std::string>> held;
    for (const ReviewedFile& file : files) {
        if (!fileExists(file.change.configPath)) {
            held.emplace_back();
            continue;
        }
        auto bytes = readBytes(file.change.configPath);
        if (!bytes) return bytes.error();
        held.emplace_back(std::move(bytes).value());
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        auto written = writeAtomically(files[i].change.configPath, files[i].change.after);
        if (written.ok()) continue;
        for (std::size_t j = i; j-- > 0;) putBack(files[j].change.configPath, held[j]);
        return written;
    }
    return IntegrationResult<void>::success();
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
