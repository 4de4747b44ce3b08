#pragma once

#include "app/integrations/config_json.h"
#include "app/integrations/integration_error.h"
#include "app/integrations/planned_change.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace nimbril {

// One file of a connection as the person reviewed it, and how its text is compared: as canonical
// JSON texts (key order and spacing aside), else byte for byte.
struct ReviewedFile {
    const PlannedChange& change;
    bool canonical;
};

// The one safe reader and writer of the agents' configuration files: tolerant reading, the
// canonical JSON text, the checked apply of a reviewed change, one first backup per file, and
// atomic writes that keep a symbolic link a link.
class AgentConfigFiles {
public:
    explicit AgentConfigFiles(std::filesystem::path supportDir) : m_supportDir(std::move(supportDir)) {}

    // A missing or empty file is an empty object; a top level that is no object is
    // `malformedConfig` with the path; read and syntax errors are passed on.
    IntegrationResult<ConfigJson> readJsonObject(const std::filesystem::path& file) const;
    // The file's object in canonical form; "" for a missing, unreadable, non-UTF-8 or empty file.
    IntegrationResult<std::string> canonicalizedContents(const std::filesystem::path& file) const;
    // Writes atomically through one level of symbolic link, creating the folder; no backup, no check.
    IntegrationResult<void> write(const std::string& text, const std::filesystem::path& file) const;
    // Where a write of `file` lands: the destination of the link at `file`, else `file`.
    static std::filesystem::path resolvedWriteTarget(const std::filesystem::path& file);
    // `configChangedSincePreview` when the file no longer reads as the change's `before`: a file
    // that appeared or went since the plan, or that no longer reads as UTF-8 text, has changed
    // too. `canonical` compares canonical JSON texts, else the raw texts.
    IntegrationResult<void> checkUnchanged(const PlannedChange& change, bool canonical) const;
    // The same for every file, before anything is written; the first refusal is the answer.
    IntegrationResult<void> checkAllUnchanged(std::span<const ReviewedFile> files) const;
    // Check, first backup (when the change records one), then the atomic write of `after`.
    IntegrationResult<void> apply(const PlannedChange& change, bool canonical) const;
    // Writes the changes of one connection, checked already: first every backup the changes
    // record, then each `after` in order. When a write fails, the files written before it get
    // back the bytes they held (one that did not exist goes again), so the connection is written
    // whole or not at all; only when putting one back fails too does it keep the new text, and
    // its first backup the old.
    IntegrationResult<void> writeTogether(std::span<const ReviewedFile> files) const;
    // Copies the file to backups/<folder>/<file name> unless a backup is already there.
    IntegrationResult<void> backupIfNeeded(const std::filesystem::path& file, const std::string& folder) const;
    // Where that backup lives; nothing when the file does not exist.
    std::optional<std::string> backupPath(const std::filesystem::path& file, const std::string& folder) const;

    const std::filesystem::path& supportDir() const { return m_supportDir; }

private:
    std::filesystem::path backupFile(const std::filesystem::path& file, const std::string& folder) const;

    std::filesystem::path m_supportDir;
};

// The file's text when it exists, can be read and is UTF-8; else "".
std::string readTextOrEmpty(const std::filesystem::path& file);
// Creates a folder with its parents; a failure is the file system's sentence.
IntegrationResult<void> createFolders(const std::filesystem::path& folder);
// Makes `folder` inside the support folder `supportDir` as the bridge's own: both only this user
// may enter (0700), those made before included.
IntegrationResult<void> createOwnFolders(const std::filesystem::path& supportDir, const std::filesystem::path& folder);

}  // namespace nimbril
