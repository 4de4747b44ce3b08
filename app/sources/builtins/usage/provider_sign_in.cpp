#include "app/sources/builtins/usage/provider_sign_in.h"

#include "app/base/text_trim.h"
#include "app/platform/process/process_environment.h"
#include "app/sources/builtins/usage/codex_usage.h"

#include <nlohmann/json.hpp>

#include <system_error>
#include <utility>

namespace nimbril {
namespace {

using json = nlohmann::json;

constexpr const char* kCodexLogin = R"({"id":2,"method":"account/login/start","params":{"type":"chatgpt"}})";

SignInPhase failed(std::string message) { return {SignInPhase::Failed{std::move(message)}}; }

std::optional<std::string> text(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

}  // namespace

ProviderSignIn::ProviderSignIn(ChildProcessLauncher& launcher, Scheduler& scheduler, UsageProvider provider,
                               std::optional<std::filesystem::path> tool, Environment environment, Changed changed,
                               Finished finished)
    : m_launcher(launcher),
      m_scheduler(scheduler),
      m_provider(provider),
      m_environment(std::move(environment)),
      m_changed(std::move(changed)),
      m_finished(std::move(finished)),
      m_phase(tool ? SignInPhase{SignInPhase::WaitingForBrowser{provider == UsageProvider::claude}}
                   : SignInPhase{SignInPhase::Installing{}}),
      m_self(std::make_shared<ProviderSignIn*>(this)) {
    if (m_changed) m_changed(m_phase);
    switch (provider) {
        case UsageProvider::cursor:
            fail("Open Cursor to renew its sign-in");
            break;
        case UsageProvider::copilot:
            fail("Run gh auth login in Terminal to sign in");
            break;
        case UsageProvider::grok:
            fail("Run grok login in Terminal to sign in");
            break;
        case UsageProvider::claude:
            if (tool)
                signInToClaude(*tool);
            else
                installClaudeCode();
            break;
        case UsageProvider::codex:
            if (tool)
                signInToCodex(*tool);
            else
                fail("Install Codex first");
            break;
    }
}

ProviderSignIn::~ProviderSignIn() { cancel(); }

namespace {

// The script, and the private folder made for it when nothing else is in there.
void removeInstallScript(const std::filesystem::path& script) {
    std::error_code ignored;
    std::filesystem::remove(script, ignored);
    if (script.parent_path().filename().string().rfind("nimbril-install-", 0) == 0)
        std::filesystem::remove(script.parent_path(), ignored);
}

}  // namespace

void ProviderSignIn::cancel() {
    ++m_generation;
    if (m_session) m_session->cancel();
    m_session.reset();
    forgetInstallScript();
}

void ProviderSignIn::forgetInstallScript() {
    if (m_installScript) removeInstallScript(*m_installScript);
    m_installScript.reset();
}

void ProviderSignIn::setPhase(SignInPhase phase) {
    m_phase = std::move(phase);
    if (m_changed) m_changed(m_phase);
}

void ProviderSignIn::fail(const std::string& message) {
    cancel();
    setPhase(failed(message));
}

std::unique_ptr<CLISession> ProviderSignIn::session(const std::filesystem::path& program,
                                                    std::vector<std::string> arguments) {
    std::error_code ignored;
    std::filesystem::path temporary = std::filesystem::temp_directory_path(ignored);
    if (temporary.empty()) temporary = "/tmp";
    const nimbril::Environment base =
        m_environment.baseEnvironment ? *m_environment.baseEnvironment : currentProcessEnvironment();
    return std::make_unique<CLISession>(m_launcher, m_scheduler, program, std::move(arguments),
                                        AgentCLI::environment(program, temporary, base));
}

void ProviderSignIn::installClaudeCode() {
    if (!m_environment.installScript) return fail("Couldn’t install Claude Code");
    const std::uint64_t generation = ++m_generation;
    std::weak_ptr<ProviderSignIn*> weak = m_self;
    m_environment.installScript([weak, generation](std::optional<std::filesystem::path> script) {
        const auto self = weak.lock();
        if (!self || (*self)->m_generation != generation) {
            // Cancelled while it downloaded: it will never run.
            if (script) removeInstallScript(*script);
            return;
        }
        ProviderSignIn& signIn = **self;
        if (!script) return signIn.fail("Couldn’t install Claude Code");
        signIn.m_installScript = *script;
        // The checked file runs as an argument of bash; no setting is ever part of a shell line.
        signIn.m_session = signIn.session("/bin/bash", {script->string()});
        const auto started = signIn.m_session->start(
            kInstallSeconds, [](const std::string&) {},
            [weak, generation](int status) {
                const auto self = weak.lock();
                if (!self || (*self)->m_generation != generation) return;
                ProviderSignIn& current = **self;
                current.m_session.reset();
                current.forgetInstallScript();
                const auto claude = status == 0 && current.m_environment.locateClaude
                                        ? current.m_environment.locateClaude()
                                        : std::nullopt;
                if (!claude) return current.fail("Couldn’t install Claude Code");
                current.setPhase({SignInPhase::WaitingForBrowser{true}});
                current.signInToClaude(*claude);
            });
        if (!started.ok()) signIn.fail("Couldn’t install Claude Code");
    });
}

void ProviderSignIn::signInToClaude(const std::filesystem::path& program) {
    const std::uint64_t generation = ++m_generation;
    m_session = session(program, {"auth", "login", "--claudeai"});
    std::weak_ptr<ProviderSignIn*> weak = m_self;
    const auto started = m_session->start(
        kSignInSeconds, [](const std::string&) {},
        [weak, generation](int status) {
            const auto self = weak.lock();
            if (!self || (*self)->m_generation != generation) return;
            ProviderSignIn& signIn = **self;
            signIn.m_session.reset();
            if (status != 0) return signIn.fail("Sign-in didn’t finish");
            if (signIn.m_finished) signIn.m_finished();
        });
    if (!started.ok()) fail("Couldn’t start Claude Code");
}

void ProviderSignIn::signInToCodex(const std::filesystem::path& program) {
    const std::uint64_t generation = ++m_generation;
    m_session = session(program, {"app-server"});
    std::weak_ptr<ProviderSignIn*> weak = m_self;
    const auto started = m_session->start(
        kSignInSeconds,
        [weak, generation](const std::string& line) {
            const auto self = weak.lock();
            if (self && (*self)->m_generation == generation) (*self)->codexLine(line);
        },
        [weak, generation](int) {
            const auto self = weak.lock();
            if (!self || (*self)->m_generation != generation) return;
            (*self)->m_session.reset();
            (*self)->fail("Sign-in didn’t finish");
        });
    if (!started.ok()) return fail("Couldn’t start Codex");
    m_session->write(std::string(CodexUsage::kRequests[0]));
    m_session->write(std::string(CodexUsage::kRequests[1]));
    m_session->write(kCodexLogin);
}

void ProviderSignIn::codexLine(const std::string& line) {
    const json message = json::parse(line, nullptr, false);
    if (message.is_discarded() || !message.is_object()) return;
    const auto id = message.find("id");
    if (id != message.end() && id->is_number_integer() && id->get<std::int64_t>() == 2) {
        const auto result = message.find("result");
        const auto loginID = result != message.end() && result->is_object() ? text(*result, "loginId") : std::nullopt;
        const auto page = result != message.end() && result->is_object() ? text(*result, "authUrl") : std::nullopt;
        if (!loginID || !page || !m_environment.open || !m_environment.open(*page))
            return fail("Couldn’t start signing in");
        m_codexLoginID = loginID;
        return;
    }
    if (text(message, "method") != "account/login/completed") return;
    const auto params = message.find("params");
    const bool hasParams = params != message.end() && params->is_object();
    if (m_codexLoginID && (!hasParams || text(*params, "loginId") != m_codexLoginID)) return;
    const auto success = hasParams ? params->find("success") : message.end();
    if (!hasParams || success == params->end() || !success->is_boolean() || !success->get<bool>())
        return fail("Sign-in didn’t finish");
    ++m_generation;  // Codex ending after this changes nothing
    if (m_session) m_session->closeInput();
    m_session.reset();
    if (m_finished) m_finished();
}

void ProviderSignIn::submit(const std::string& code) {
    if (m_provider != UsageProvider::claude || !m_session) return;
    std::string line;
    for (char c : trimmedWhiteSpace(code))
        if (c != '\n' && c != '\r') line.push_back(c);
    if (line.empty()) return;
    m_session->write(line);
}

}  // namespace nimbril
