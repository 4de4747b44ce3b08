#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "app/integrations/vesk_command.h"

namespace nimbril {

// The `vesk` command's link as the Command Line pane reaches it: the application's VeskCommand,
// or the gallery's fixture. Linking and unlinking report once, on the main thread.
class VeskCommandDirectory {
public:
    using Done = std::function<void(VeskCommandResult<void>)>;
    virtual ~VeskCommandDirectory() = default;
    virtual VeskCommandStatus status() const = 0;
    virtual std::filesystem::path link() const = 0;
    // Whether the link's folder is on the PATH this session started with.
    virtual bool linkFolderOnSearchPath() const = 0;
    virtual void refresh() = 0;
    virtual VeskCommandResult<std::filesystem::path> installCopy() = 0;
    virtual void linkOntoPath(Done done) = 0;
    virtual void unlinkFromPath(Done done) = 0;
    virtual void setOnStatusChanged(std::function<void()> onChanged) = 0;
};

class LiveVeskCommandDirectory final : public VeskCommandDirectory {
public:
    // `searchPath`: the PATH of the application's own environment.
    LiveVeskCommandDirectory(VeskCommand& command, std::string searchPath)
        : m_command(command), m_searchPath(std::move(searchPath)) {}
    ~LiveVeskCommandDirectory() override { m_command.setOnStatusChanged({}); }
    VeskCommandStatus status() const override { return m_command.status(); }
    std::filesystem::path link() const override { return m_command.link(); }
    bool linkFolderOnSearchPath() const override {
        return VeskCommand::isOnSearchPath(m_command.link().parent_path(), m_searchPath);
    }
    void refresh() override { m_command.refresh(); }
    VeskCommandResult<std::filesystem::path> installCopy() override { return m_command.installCopy(); }
    void linkOntoPath(Done done) override { m_command.linkOntoPath(std::move(done)); }
    void unlinkFromPath(Done done) override { m_command.unlinkFromPath(std::move(done)); }
    void setOnStatusChanged(std::function<void()> onChanged) override {
        m_command.setOnStatusChanged(std::move(onChanged));
    }

private:
    VeskCommand& m_command;
    std::string m_searchPath;
};

// What the vesk command section shows for a link status.
struct VeskCommandRow {
    enum class Tone { secondary, green, orange };
    enum class Action { none, add, remove, copyPath };

    std::string badge;
    Tone tone = Tone::secondary;
    std::string detail;  // empty: no detail line
    Action action = Action::none;

    // `onSearchPath`: whether the link's folder is on this session's PATH; a link outside it is
    // made but cannot be typed as `vesk` before the folder joins the PATH.
    static VeskCommandRow of(const VeskCommandStatus& status, const std::filesystem::path& link, bool onSearchPath);
};

std::string buttonLabel(VeskCommandRow::Action action);

}  // namespace nimbril
