#include "app/sources/builtins/nowplaying/now_playing_helper.h"

#include <cmath>
#include <system_error>

#include "app/platform/files/file_status.h"
#include "app/platform/files/private_folder.h"
#include "app/platform/files/temporary_folder.h"
#include "app/platform/log.h"
#include "app/sources/builtins/nowplaying/now_playing_parser.h"

namespace nimbril {

NowPlayingHelper::NowPlayingHelper(Setup setup)
    : m_setup(std::move(setup)), m_restart(m_setup.scheduler), m_self(std::make_shared<NowPlayingHelper*>(this)) {
    if (!m_setup.isExecutable)
        m_setup.isExecutable = [](const std::filesystem::path& path) { return isExecutableFile(path); };
}

NowPlayingHelper::~NowPlayingHelper() {
    *m_self = nullptr;
    stop();
}

std::map<std::string, std::string> NowPlayingHelper::environment(const std::optional<std::string>& sessionBus) {
    std::map<std::string, std::string> variables{{"PATH", "/usr/bin:/bin"}, {"LANG", "en_US.UTF-8"}};
    if (sessionBus) variables["DBUS_SESSION_BUS_ADDRESS"] = *sessionBus;
    return variables;
}

std::string NowPlayingHelper::missingReason() { return std::string(kProgramName) + " is missing"; }

std::string NowPlayingHelper::exitReason(int status) { return "The helper exited (" + std::to_string(status) + ")"; }

void NowPlayingHelper::start() {
    m_isStopped = false;
    spawn();
}

void NowPlayingHelper::stop() {
    m_isStopped = true;
    m_restart.cancel();
    // Dropping the handle ends its reports and asks the process to end.
    m_process.reset();
}

void NowPlayingHelper::spawn() {
    if (m_isStopped || !m_setup.isExecutable(m_setup.program)) {
        onUnavailable(missingReason());
        return;
    }
    // The covers say what the person listens to: theirs alone, as the helper's files are.
    (void)ensureOwnerOnlyFolder(m_setup.artworkDirectory);

    ChildProcessRequest request;
    request.program = m_setup.program;
    request.arguments = {m_setup.artworkDirectory.string()};
    request.environment = environment(m_setup.sessionBus);
    request.workingFolder = systemTemporaryFolder();
    request.input = ChildProcessRequest::Input::nullDevice;
    request.errorOutput = ChildProcessRequest::ErrorOutput::discarded;

    const std::uint64_t generation = ++m_generation;
    const std::weak_ptr<NowPlayingHelper*> self = m_self;
    ChildProcessHandlers handlers;
    handlers.standardOutput = [self, generation](std::string_view bytes) {
        if (const auto alive = self.lock(); alive && *alive) (*alive)->append(generation, bytes);
    };
    handlers.exited = [self, generation](int status) {
        if (const auto alive = self.lock(); alive && *alive) (*alive)->handleExit(generation, status);
    };
    ChildLaunch launch = m_setup.launcher.launch(request, std::move(handlers));
    if (!launch.child) {
        logError(kLogCategory, "media remote helper failed to start: " + launch.failure);
        onUnavailable("The helper couldn’t start");
        return;
    }
    m_process = std::move(launch.child);
    m_buffer.clear();
    logInfo(kLogCategory, "media remote helper started");
}

void NowPlayingHelper::append(std::uint64_t generation, std::string_view bytes) {
    if (generation != m_generation || !m_process) return;
    m_buffer.append(bytes);
    std::size_t end;
    while (!m_isStopped && (end = m_buffer.find('\n')) != std::string::npos) {
        const std::string line = m_buffer.substr(0, end);
        m_buffer.erase(0, end + 1);
        const auto event = NowPlayingParser::helperLine(line);
        if (!event) continue;
        if (event->kind == NowPlayingEvent::Kind::unavailable) {
            logInfo(kLogCategory, "media remote unavailable: " + event->reason);
            m_isStopped = true;
            onUnavailable(event->reason);
            return;
        }
        m_deliveredAnything = true;
        m_restarts = 0;
        onEvent(*event);
    }
}

void NowPlayingHelper::handleExit(std::uint64_t generation, int status) {
    if (generation != m_generation || !m_process) return;
    m_process.reset();
    if (m_isStopped) return;
    logInfo(kLogCategory, "media remote helper exited with " + std::to_string(status));
    if (status == 3 || !m_deliveredAnything || m_restarts >= kMaxRestarts) {
        m_isStopped = true;
        onUnavailable(exitReason(status));
        return;
    }
    ++m_restarts;
    m_restart.schedule(std::ldexp(1.0, m_restarts), [this] { spawn(); });
}

}  // namespace nimbril
