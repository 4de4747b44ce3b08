#include "app/runtime/extension_host.h"
#include "app/runtime/extension_tool_files.h"
#include "app/runtime/runtime_requests.h"
#include "app/tools/tool_coding.h"

namespace nimbril {
namespace {

using namespace RuntimeMessages;

ToolError notInstalled() { return ToolError::failed("This tool’s extension isn’t installed anymore."); }
ToolError stoppedRunning() { return ToolError::failed("Extensions stopped running. Try again in a moment."); }
ToolError couldNotStart(const std::string& extensionTitle) {
    return ToolError::failed(extensionTitle + " couldn’t start. See Settings → Extensions.");
}
// A load for tools that came to pass, or the sentence of why the extension did not start.
Result<void, ToolError> toolLoadOutcome(bool loaded, const std::string& extensionTitle) {
    if (loaded) return {};
    return couldNotStart(extensionTitle);
}
ToolError unshowable(const std::string& title) {
    return ToolError::failed(title + " returned something Nimbril can’t show.");
}

}  // namespace

std::weak_ptr<ExtensionToolRunning> ExtensionHost::toolRunner() const {
    // Shares the lifetime of the host's self reference, which ends as the host goes.
    return std::shared_ptr<ExtensionToolRunning>(m_self, const_cast<ExtensionHost*>(this));
}

std::string ExtensionHost::toolTitle(const InstalledExtension& extension, const std::string& toolName) const {
    const std::vector<ToolDescriptor>* descriptors = nullptr;
    if (auto reported = m_reportedTools.find(extension.id()); reported != m_reportedTools.end())
        descriptors = &reported->second;
    else if (auto declared = m_declaredTools.find(extension.id()); declared != m_declaredTools.end())
        descriptors = &declared->second;
    if (descriptors)
        for (const ToolDescriptor& descriptor : *descriptors)
            if (descriptor.id == toolName) return descriptor.title;
    return extension.manifest.title;
}

bool ExtensionHost::isLoadedForTools(const std::string& id) const {
    if (m_toolOnlyLoaded.contains(id)) return true;
    const InstalledExtension* extension = find(id);
    if (!extension || !extension->isEnabled) return false;
    return std::holds_alternative<InstalledExtension::Loading>(extension->status) ||
           std::holds_alternative<InstalledExtension::Idle>(extension->status) ||
           std::holds_alternative<InstalledExtension::Running>(extension->status);
}

void ExtensionHost::prepareForTool(const std::string& extensionID, const std::string& toolName, Prepared done) {
    const InstalledExtension* extension = find(extensionID);
    if (!extension) return done(notInstalled());
    const std::string title = toolTitle(*extension, toolName);
    if (!missingOptions(extensionID, extension->manifest).empty())
        return done(
            ToolError::failed("Finish setting up " + extension->manifest.title + " in Settings → Extensions first."));
    if (!m_runtime || !m_isRuntimeReady)
        return done(ToolError::failed(m_runtimeError ? "Extensions aren’t running. See Settings → Extensions."
                                                     : "Extensions are still starting. Try again in a moment."));
    if (isLoadedForTools(extensionID)) return done(title);
    // Calls that come while a load runs wait for the same load.
    auto& waiting = m_toolLoads[extensionID];
    const bool first = waiting.empty();
    waiting.push_back([done, title](const Result<void, ToolError>& loaded) {
        if (loaded.ok())
            done(title);
        else
            done(loaded.error());
    });
    if (first) loadForTools(extensionID);
}

void ExtensionHost::loadForTools(const std::string& id) {
    const InstalledExtension* extension = find(id);
    auto mainPath = m_mainPaths.find(id);
    if (!extension || mainPath == m_mainPaths.end()) return finishToolLoad(id, notInstalled());
    const std::string extensionTitle = extension->manifest.title;
    std::weak_ptr<ExtensionHost*> self = m_self;
    // A load of a run that has stopped since answers nobody: its waiting calls were told then.
    const std::weak_ptr<int> run = m_run;
    if (extension->isEnabled) {
        loadExtension(id, [self, run, id, extensionTitle] {
            auto host = self.lock();
            if (!host || !*host || run.expired()) return;
            ExtensionHost& h = **host;
            h.finishToolLoad(id, toolLoadOutcome(h.isLoadedForTools(id), extensionTitle));
        });
        return;
    }
    // Loaded for its tools only: no launch run, no schedule, no watcher, no status.
    RuntimeMessages::send(*m_runtime, loadParams(id, mainPath->second, extension->manifest),
                          [self, run, id, extensionTitle](const RuntimeResult& result) {
                              auto host = self.lock();
                              if (!host || !*host || run.expired()) return;
                              ExtensionHost& h = **host;
                              if (result.ok()) h.m_toolOnlyLoaded.insert(id);
                              h.finishToolLoad(id, toolLoadOutcome(result.ok(), extensionTitle));
                          });
}

void ExtensionHost::finishToolLoad(const std::string& id, const Result<void, ToolError>& loaded) {
    auto found = m_toolLoads.find(id);
    if (found == m_toolLoads.end()) return;
    auto waiting = std::move(found->second);
    m_toolLoads.erase(found);
    for (const auto& call : waiting) call(loaded);
}

ToolError ExtensionHost::toolError(const RuntimeProcessError& error, const std::string& extensionID,
                                   const std::string& title) {
    switch (error.kind()) {
        case RuntimeProcessError::Kind::rpc:
            if (error.saysNotLoaded()) {
                // The next call loads it again.
                m_toolOnlyLoaded.erase(extensionID);
                return ToolError::failed(title + " stopped. Try again.");
            }
            return ToolError::failed(error.message());
        case RuntimeProcessError::Kind::timedOut:
            return ToolError::failed(title + " didn’t finish in time. Try again.");
        default:
            return stoppedRunning();
    }
}

void ExtensionHost::callTool(const std::string& extensionID, const std::string& toolName, std::string method,
                             JSONValue params, double timeoutSeconds, ToolAnswered answered) {
    std::weak_ptr<ExtensionHost*> self = m_self;
    prepareForTool(extensionID, toolName,
                   [self, extensionID, method = std::move(method), params = std::move(params), timeoutSeconds,
                    answered = std::move(answered)](Result<std::string, ToolError> prepared) {
                       if (!prepared.ok()) return answered(prepared.error(), {});
                       auto host = self.lock();
                       if (!host || !*host || !(*host)->m_runtime) return answered(stoppedRunning(), {});
                       const std::string title = *prepared;
                       (*host)->m_runtime->request(
                           method, params, timeoutSeconds,
                           [self, extensionID, title, answered](const RuntimeResult& result) {
                               auto again = self.lock();
                               if (!again || !*again) return answered(stoppedRunning(), title);
                               if (!result.ok())
                                   return answered((*again)->toolError(result.error(), extensionID, title), title);
                               answered(*result, title);
                           });
                   });
}

void ExtensionHost::runTool(const std::string& extensionID, const std::string& toolName, const std::string& action,
                            const ToolValues& values, NotchTool::RunDone done) {
    ToolRunParams params{extensionID, toolName, action, JSONValue::fromJson(toJson(values))};
    const std::filesystem::path data = dataFolderOf(extensionID);
    callTool(extensionID, toolName, std::string(params.kMethod), params.json(), params.timeoutSeconds(),
             [done, data, provided = values.allFiles(), now = m_services.clock.now()](
                 Result<JSONValue, ToolError> answer, const std::string& title) {
                 if (!answer.ok()) return done(answer.error());
                 auto result = ToolRunResult::read(*answer);
                 auto blocks = result.ok() ? JSONValue(result->blocks).toJson() : std::nullopt;
                 auto decoded = blocks ? decodeToolBlocks(*blocks, VeskDecoderSettings{now})
                                       : Result<std::vector<ToolBlock>, DecodingError>(
                                             DecodingError::invalidData({}, "no list of blocks"));
                 if (!decoded.ok()) return done(unshowable(title));
                 done(ExtensionToolFiles::restrict(std::move(decoded).value(), data, provided));
             });
}

void ExtensionHost::dropOnTool(const std::string& extensionID, const std::string& toolName, const std::string& action,
                               const std::vector<std::string>& files, NotchTool::DropDone done) {
    ToolDropParams params{extensionID, toolName, action, {}};
    for (const std::string& file : files)
        if (auto path = ExtensionToolFiles::localPath(file)) params.files.push_back(*path);
    const std::filesystem::path data = dataFolderOf(extensionID);
    callTool(extensionID, toolName, std::string(params.kMethod), params.json(), params.timeoutSeconds(),
             [done, data, files](Result<JSONValue, ToolError> answer, const std::string& title) {
                 if (!answer.ok()) return done(answer.error());
                 auto json = answer->toJson();
                 auto decoded = json ? decodeToolResult(*json)
                                     : Result<ToolResult, DecodingError>(DecodingError::invalidData({}, "not JSON"));
                 if (!decoded.ok()) return done(unshowable(title));
                 ToolResult result = std::move(decoded).value();
                 std::erase_if(result.outputs, [&](const std::string& output) {
                     return !ExtensionToolFiles::isAllowed(output, data, files);
                 });
                 done(std::move(result));
             });
}

}  // namespace nimbril
