#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/integrations/agent_cli.h"
#include "app/sources/builtins/usage/cli_session.h"
#include "app/sources/builtins/usage/sign_in_phase.h"

namespace nimbril {

class ChildProcessLauncher;
class Scheduler;

// One provider's sign-in from a usage card: Claude Code installed when missing and then its own
// browser sign-in, or Codex's app server asked for a ChatGPT sign-in whose page is opened.
// Progress comes through `changed`, success once through `finished`. Main thread only.
class ProviderSignIn {
public:
    struct Environment {
        // Downloads and checks Claude Code's install script into a private file; none when it
        // cannot (no digest set, a failed download, a digest that does not match).
        std::function<void(std::function<void(std::optional<std::filesystem::path>)>)> installScript;
        std::function<std::optional<std::filesystem::path>()> locateClaude;
        // Opens a web page; false when the address is not an http or https one.
        std::function<bool(const std::string& address)> open;
        // What the children's environment is built from; none: the application's own.
        std::optional<nimbril::Environment> baseEnvironment;
    };
    using Changed = std::function<void(const SignInPhase&)>;
    using Finished = std::function<void()>;

    static constexpr double kInstallSeconds = 300;
    static constexpr double kSignInSeconds = 600;

    ProviderSignIn(ChildProcessLauncher& launcher, Scheduler& scheduler, UsageProvider provider,
                   std::optional<std::filesystem::path> tool, Environment environment, Changed changed,
                   Finished finished);
    ~ProviderSignIn();
    ProviderSignIn(const ProviderSignIn&) = delete;
    ProviderSignIn& operator=(const ProviderSignIn&) = delete;

    // Writes a code typed on the card to Claude Code as exactly one line: trimmed, and with any
    // line break inside it removed. Nothing for other providers, an empty code or no session.
    void submit(const std::string& code);
    // Stops the current child; nothing is reported afterwards.
    void cancel();

    const SignInPhase& phase() const { return m_phase; }

private:
    void setPhase(SignInPhase phase);
    void fail(const std::string& message);
    std::unique_ptr<CLISession> session(const std::filesystem::path& program, std::vector<std::string> arguments);
    void installClaudeCode();
    void signInToClaude(const std::filesystem::path& program);
    void signInToCodex(const std::filesystem::path& program);
    void codexLine(const std::string& line);

    ChildProcessLauncher& m_launcher;
    Scheduler& m_scheduler;
    UsageProvider m_provider;
    Environment m_environment;
    Changed m_changed;
    Finished m_finished;
    SignInPhase m_phase;
    std::unique_ptr<CLISession> m_session;
    std::uint64_t m_generation = 0;  // which session the handlers belong to
    // The downloaded install script while it may still run; removed once it cannot.
    std::optional<std::filesystem::path> m_installScript;
    void forgetInstallScript();
    std::optional<std::string> m_codexLoginID;
    std::shared_ptr<ProviderSignIn*> m_self;
};

}  // namespace nimbril
