#include "app/runtime/extension_host.h"

#include "app/base/ascii.h"
#include "app/base/text_trim.h"
#include "app/model/icon_tint.h"
#include "app/model/store/vesk_store.h"
#include "app/platform/log.h"
#include "app/runtime/development_log.h"
#include "app/runtime/runtime_replies.h"
#include "app/runtime/whole_numbers.h"
#include "app/tools/tool_coding.h"

#include <cmath>

namespace nimbril {
namespace {

constexpr std::string_view kLogCategory = "app.nimbril.mac.host";

}  // namespace

void ExtensionHost::handle(const RuntimeEvent& event) {
    if (const auto* ready = std::get_if<RuntimeReady>(&event)) {
        setRuntimeReady(true);
        setRuntimeError(std::nullopt);
        logInfo(kLogCategory, "Runtime ready: " + ready->runtimeVersion + " on Node " + ready->nodeVersion);
        std::vector<std::string> enabled;
        for (const InstalledExtension& extension : m_extensions)
            if (extension.isEnabled) enabled.push_back(extension.id());
        // Loaded one after another: hook events for each wait until its turn has come.
        for (const std::string& id : enabled) m_loadWaits.expect(id);
        const std::weak_ptr<int> run = m_run;
        m_services.scheduler.schedule(0, [this, run, enabled = std::move(enabled)]() mutable {
            if (!run.expired()) loadOneAfterAnother(std::move(enabled), 0);
        });
    } else if (const auto* notification = std::get_if<RuntimeNotification>(&event)) {
        handleNotification(notification->method, notification->params);
    } else if (const auto* request = std::get_if<RuntimeIncomingRequest>(&event)) {
        handleIncomingRequest(*request);
    } else if (const auto* crashed = std::get_if<RuntimeCrashed>(&event)) {
        runtimeCrashed(crashed->error);
    }
}

void ExtensionHost::runtimeCrashed(const RuntimeProcessError& error) {
    const std::string text = error.description();
    setRuntimeReady(false);
    setRuntimeError(text);
    m_loadWaits.endAll();
    m_scheduler.unscheduleAll();
    m_toolOnlyLoaded.clear();
    std::vector<InstalledExtension> extensions = m_extensions;
    for (InstalledExtension& extension : extensions)
        if (std::holds_alternative<InstalledExtension::Running>(extension.status) ||
            std::holds_alternative<InstalledExtension::Loading>(extension.status))
            extension.status = InstalledExtension::Crashed{text};
    setExtensions(std::move(extensions));
}

void ExtensionHost::handleNotification(const std::string& method, const JSONValue& params) {
    using namespace RuntimeMessages;
    // Notifications that do not read are dropped without a word: there is nobody to answer.
    if (method == VeskUpdateNotification::kMethod) {
        auto update = VeskUpdateNotification::read(params);
        if (!update.ok()) return;
        auto json = update->payload.toJson();
        if (!json) return;
        auto payload = decodeVeskPayload(*json, veskDecoderSettings(m_services.clock));
        if (!payload.ok()) return;
        m_store.receive(VeskUpdate{std::move(payload).value()}, veskSource(update->extensionId));
    } else if (method == VeskEndNotification::kMethod) {
        auto end = VeskEndNotification::read(params);
        if (!end.ok()) return;
        std::optional<double> dismissAfter = end->dismissAfter;
        if (dismissAfter) dismissAfter = Scheduler::clampDelay(*dismissAfter);
        m_store.receive(VeskEnd{end->id, end->seq, end->state, dismissAfter}, veskSource(end->extensionId));
    } else if (method == VeskRemoveNotification::kMethod) {
        auto remove = VeskRemoveNotification::read(params);
        if (!remove.ok()) return;
        m_store.receive(VeskRemove{remove->id}, veskSource(remove->extensionId));
    } else if (method == ExtensionStatusNotification::kMethod) {
        if (auto status = ExtensionStatusNotification::read(params); status.ok()) applyStatus(*status);
    } else if (method == ExtensionToolsNotification::kMethod) {
        if (auto tools = ExtensionToolsNotification::read(params); tools.ok()) applyTools(*tools);
    } else if (method == WebhookRespondNotification::kMethod) {
        auto respond = WebhookRespondNotification::read(params);
        if (!respond.ok() || !m_server) return;
        // An HTTP status outside what a status line can carry is not one.
        if (respond->status < 100 || respond->status > 999) return;
        m_server->resolveHeld(respond->replyId, static_cast<int>(respond->status), respond->body);
    } else if (method == LogNotification::kMethod) {
        if (auto line = LogNotification::read(params); line.ok()) logRuntimeMessage(*line);
    }
}

VeskSource ExtensionHost::veskSource(const std::string& extensionID) const {
    const InstalledExtension* extension = find(extensionID);
    if (!extension) return VeskSource{extensionID, extensionID, std::nullopt, std::nullopt};
    const ExtensionManifest& manifest = extension->manifest;
    std::optional<IconTint> color;
    if (manifest.color) color = iconTintNamed(asciiLowercased(trimmedBlanks(*manifest.color)));
    return VeskSource{manifest.id, manifest.title, manifest.icon, color};
}

void ExtensionHost::applyStatus(const RuntimeMessages::ExtensionStatusNotification& report) {
    const InstalledExtension* extension = find(report.extensionId);
    if (!extension) return;
    const bool enabled = extension->isEnabled;
    if (!enabled && report.status == "crashed") m_toolOnlyLoaded.erase(report.extensionId);
    const double now = m_services.clock.now();
    updateExtension(report.extensionId, [&](InstalledExtension& e) {
        // Figures that are no numbers of the right size are not figures.
        if (report.heapUsed)
            if (auto heap = truncatedInt64(*report.heapUsed)) e.heapBytes = *heap;
        if (report.cpuMs && std::isfinite(*report.cpuMs) && *report.cpuMs >= 0) e.recordCPU(*report.cpuMs, now);
        if (report.status == "crashed") {
            e.lastError = report.error;
            if (enabled)
                e.status =
                    InstalledExtension::Crashed{report.error.value_or("It stopped without saying why. Try Reload.")};
            return;
        }
        if (!enabled) return;
        if (report.status == "loaded" || report.status == "idle")
            e.status = InstalledExtension::Idle{};
        else if (report.status == "running")
            e.status = InstalledExtension::Running{};
    });
}

void ExtensionHost::applyTools(const RuntimeMessages::ExtensionToolsNotification& report) {
    std::vector<ToolDescriptor> descriptors;
    for (const JSONValue& element : report.tools) {
        auto json = element.toJson();
        if (!json) continue;
        auto descriptor = decodeToolDescriptor(*json, VeskDecoderSettings{m_services.clock.now()});
        if (descriptor.ok()) descriptors.push_back(std::move(descriptor).value());
    }
    m_reportedTools[report.extensionId] = std::move(descriptors);
    publishTools();
}

std::vector<ExtensionTool> ExtensionHost::extensionTools() const {
    std::vector<ExtensionTool> tools;
    for (const InstalledExtension& extension : m_extensions) {
        const std::string& id = extension.id();
        const std::vector<ToolDescriptor>* descriptors = nullptr;
        if (auto reported = m_reportedTools.find(id); reported != m_reportedTools.end())
            descriptors = &reported->second;
        else if (auto declared = m_declaredTools.find(id); declared != m_declaredTools.end())
            descriptors = &declared->second;
        if (!descriptors) continue;
        for (const ToolDescriptor& declaredTool : *descriptors) {
            ToolDescriptor descriptor = declaredTool;
            descriptor.id = id + "/" + declaredTool.id;
            tools.emplace_back(std::move(descriptor), id, declaredTool.id, toolRunner());
        }
    }
    return tools;
}

void ExtensionHost::publishTools() {
    std::vector<ExtensionTool> tools = extensionTools();
    std::vector<ToolDescriptor> descriptors;
    for (const ExtensionTool& tool : tools) descriptors.push_back(tool.descriptor());
    if (descriptors == m_publishedToolDescriptors) return;
    m_publishedToolDescriptors = std::move(descriptors);
    onToolsChange(tools);
}

void ExtensionHost::logRuntimeMessage(const RuntimeMessages::LogNotification& line) {
    struct Level {
        std::string_view name;
        LogLevel level;
    };
    static constexpr Level kLevels[] = {
        {"debug", LogLevel::Debug}, {"warn", LogLevel::Warning}, {"error", LogLevel::Error}};
    Level given{"info", LogLevel::Info};
    for (const Level& known : kLevels)
        if (line.level == known.name) given = known;
    const LogLevel level = given.level;
    const std::string_view levelName = given.name;
    // What an extension logs may hold anything, secrets included: the system log learns only who
    // said something and how loudly; the words go to the development log file alone. The
    // runtime's own lines are ours and stay readable.
    if (line.extensionId)
        log(level, kLogCategory, *line.extensionId + ": " + std::string(levelName) + " message (text kept private)");
    else
        log(level, kLogCategory, "runtime: " + line.message);
    if (!line.extensionId || !m_services.developmentLog) return;
    const InstalledExtension* extension = find(*line.extensionId);
    if (!extension || !extension->isDevelopment) return;
    m_services.developmentLog->append(DevelopmentLog::line(m_services.clock.now(), line.level, line.message),
                                      m_services.supportRoot / "Logs" / (*line.extensionId + ".log"));
}

std::map<std::string, std::int64_t> ExtensionHost::answeredUpdates(const JSONValue& result) {
    return RuntimeMessages::ExtensionActionResult::read(result).emitted;
}

}  // namespace nimbril
