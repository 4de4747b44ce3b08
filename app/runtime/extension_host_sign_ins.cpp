#include "app/model/unicode_text.h"
#include "app/platform/log.h"
#include "app/runtime/development_log.h"
#include "app/runtime/extension_host.h"
#include "app/runtime/runtime_replies.h"

namespace nimbril {
namespace {

using namespace RuntimeMessages;

constexpr std::string_view kLogCategory = "app.nimbril.mac.host";
constexpr std::size_t kAccountLimit = 200;
constexpr std::size_t kLabelLimit = 80;

// A sign-in parameter counts only as a non-empty string.
std::optional<std::string> givenText(const JSONValue& params, std::string_view key) {
    const JSONValue* value = params.find(key);
    if (!value || !value->string() || value->string()->empty()) return std::nullopt;
    return *value->string();
}

std::string signInTitle(const OAuthProvider& config, const ExtensionManifest& manifest) {
    return config.title.value_or(manifest.title);
}

JSONValue summaries(const std::vector<OAuthConnectionSummary>& connections) {
    JSONValue::Array list;
    for (const OAuthConnectionSummary& connection : connections) list.push_back(connection.json());
    return JSONValue(std::move(list));
}

}  // namespace

void ExtensionHost::connectBrokerCallbacks() {
    std::weak_ptr<ExtensionHost*> self = m_self;
    // Runs the extension soon, so it can use (or stop using) its connections at once.
    auto runSoon = [self](const std::string& id) {
        auto host = self.lock();
        if (!host || !*host) return;
        (*host)->m_services.scheduler.schedule(0, [self, id] {
            auto again = self.lock();
            if (again && *again) (*again)->runExtension(id, ExtensionTrigger::manual);
        });
    };
    m_oauth->onConnect = [self, runSoon](const std::string& id, const std::string& title) {
        auto host = self.lock();
        if (!host || !*host) return;
        (*host)->onNotify(title + " is connected", std::nullopt);
        runSoon(id);
    };
    m_oauth->onFail = [self](const std::string&, const std::string& title, const std::string& message) {
        auto host = self.lock();
        if (host && *host) (*host)->onNotify(title + " didn’t connect", message);
    };
    m_oauth->onChange = runSoon;
}

void ExtensionHost::answerOAuth(const RuntimeIncomingRequest& request) {
    Runtime* asker = m_runtime.get();
    std::weak_ptr<ExtensionHost*> self = m_self;
    const RuntimeRequestOrigin id = request.origin();
    // The answer goes to the runtime that asked, and only while it is still the host's.
    auto answer = [self, asker, id](const Result<JSONValue, std::pair<std::int64_t, std::string>>& outcome) {
        auto host = self.lock();
        if (!host || !*host || (*host)->m_runtime.get() != asker || !asker) return;
        if (outcome.ok())
            asker->respond(id, *outcome);
        else
            asker->respondError(id, outcome.error().first, outcome.error().second);
    };
    using Refusal = std::pair<std::int64_t, std::string>;
    auto refuse = [&answer](std::int64_t code, std::string_view message) {
        answer(Refusal{code, std::string(message)});
    };

    const JSONValue& params = request.params;
    const std::optional<std::string> extensionID = params.object() ? givenText(params, "extensionId") : std::nullopt;
    const InstalledExtension* extension = extensionID ? find(*extensionID) : nullptr;
    if (!extension) return refuse(kInvalidParamsCode, kUnknownExtensionMessage);

    auto choice = extension->manifest.oauthProvider(givenText(params, "provider"));
    if (!choice.ok()) {
        // The reason may repeat the name the extension asked for: its own words, which the
        // system log never holds; a development extension's own log gets them.
        logError(kLogCategory, *extensionID + ": a sign-in was refused (its reason kept private)");
        if (extension->isDevelopment && m_services.developmentLog)
            m_services.developmentLog->append(
                DevelopmentLog::line(m_services.clock.now(), "error", "sign-in refused: " + choice.error().message),
                m_services.supportRoot / "Logs" / (*extensionID + ".log"));
        return refuse(kInvalidParamsCode, choice.error().message);
    }
    const std::string provider = choice->name;
    const OAuthProvider config = choice->config;
    const std::string title = signInTitle(config, extension->manifest);
    const std::optional<std::string> connection = givenText(params, "connection");
    const std::string& method = request.method;

    if (method == "host.oauth.connect") {
        m_oauth->connect(*extensionID, provider, config, title, [answer](const Result<void, OAuthFailure>& started) {
            if (started.ok())
                answer(JSONValue(JSONValue::Object{}));
            else
                answer(Refusal{kCouldNotDoCode,
                               started.error().description().value_or(std::string(kSignInDidNotStartMessage))});
        });
    } else if (method == "host.oauth.connections") {
        answer(JSONValue::object({{"connections", summaries(m_oauth->connections(*extensionID, provider))}}));
    } else if (method == "host.oauth.token") {
        m_oauth->token(*extensionID, provider, config, connection,
                       [answer](const Result<std::optional<OAuthToken>, OAuthFailure>& token) {
                           if (!token.ok())
                               answer(Refusal{kRenewalFailedCode, token.error().description().value_or(
                                                                      std::string(kRenewalFailedMessage))});
                           else if (!*token)
                               answer(JSONValue::object({{"token", JSONValue()}}));
                           else
                               answer(JSONValue::object(
                                   {{"token", (*token)->accessToken}, {"connection", (*token)->connection.json()}}));
                       });
    } else if (method == "host.oauth.describe") {
        const std::optional<std::string> account = givenText(params, "account");
        const std::optional<std::string> label = givenText(params, "label");
        if (!connection || !account || !label) return refuse(kInvalidParamsCode, kDescribeNeedsMessage);
        auto described =
            m_oauth->describe(*extensionID, provider, *connection, prefixCharacters(*account, kAccountLimit),
                              prefixCharacters(*label, kLabelLimit));
        if (!described) return refuse(kInvalidParamsCode, kNoSuchConnectionMessage);
        answer(JSONValue::object({{"connection", described->json()}}));
    } else if (method == "host.oauth.invalidate") {
        if (!connection) return refuse(kInvalidParamsCode, kInvalidateNeedsMessage);
        m_oauth->invalidate(*extensionID, provider, *connection);
        answer(JSONValue(JSONValue::Object{}));
    } else if (method == "host.oauth.disconnect") {
        m_oauth->disconnect(*extensionID, provider, config, connection,
                            [answer] { answer(JSONValue(JSONValue::Object{})); });
    } else {
        refuse(kUnknownMethodCode, unknownMethodMessage(method));
    }
}

std::vector<ExtensionSignIn> ExtensionHost::signIns(const std::string& id) const {
    const InstalledExtension* extension = find(id);
    if (!extension || !extension->manifest.oauth) return {};
    const ExtensionManifest& manifest = extension->manifest;
    const std::vector<std::string> hosts = manifest.permissions && manifest.permissions->network
                                               ? *manifest.permissions->network
                                               : std::vector<std::string>{};
    // The map's byte order of UTF-8 keys is their code point order.
    std::vector<ExtensionSignIn> list;
    for (const auto& [name, config] : *manifest.oauth)
        list.push_back({name, signInTitle(config, manifest), config.problem(hosts), m_oauth->connections(id, name)});
    return list;
}

void ExtensionHost::connect(const std::string& id, const std::string& provider) {
    const InstalledExtension* extension = find(id);
    if (!extension) return;
    auto choice = extension->manifest.oauthProvider(provider);
    if (!choice.ok()) return;
    const std::string title = signInTitle(choice->config, extension->manifest);
    std::weak_ptr<ExtensionHost*> self = m_self;
    m_oauth->connect(id, choice->name, choice->config, title, [self, title](const Result<void, OAuthFailure>& started) {
        auto host = self.lock();
        if (started.ok() || !host || !*host) return;
        (*host)->onNotify("Couldn’t connect " + title, started.error().description());
    });
}

void ExtensionHost::disconnect(const std::string& id, const std::string& provider, const std::string& connection) {
    const InstalledExtension* extension = find(id);
    if (!extension || !extension->manifest.oauth) return;
    auto declared = extension->manifest.oauth->find(provider);
    if (declared == extension->manifest.oauth->end()) return;
    m_oauth->disconnect(id, provider, declared->second, connection, [] {});
}

}  // namespace nimbril
