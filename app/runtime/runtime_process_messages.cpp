// RuntimeProcess: the JSON-RPC side, from requests and answers to reading the child's lines.
#include "app/runtime/runtime_process.h"

#include "app/platform/log.h"
#include "app/runtime/runtime_notifications.h"
#include "app/runtime/whole_numbers.h"
#include "app/base/utf8.h"

#include <nlohmann/json.hpp>

namespace nimbril {
namespace {

constexpr std::string_view kCategory = "app.nimbril.mac.runtime";
constexpr std::string_view kUnknownRuntimeError = "Unknown runtime error";
// An unreadable line can carry anything the runtime holds, secrets included: the log shows
// only its length and its start.
constexpr std::size_t kLoggedLineBytes = 120;

std::string lineForLog(std::string_view line) {
    std::string shown(line.substr(0, kLoggedLineBytes));
    if (line.size() > kLoggedLineBytes) {
        // Cut at a character boundary; the line is valid UTF-8.
        std::size_t cut = kLoggedLineBytes;
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
        shown = std::string(line.substr(0, cut)) + "…";
    }
    return "(" + std::to_string(line.size()) + " bytes) " + shown;
}

nlohmann::json idJson(const JSONRPCID& id) {
    return std::visit([](const auto& value) { return nlohmann::json(value); }, id.value);
}

}  // namespace

void RuntimeProcess::request(std::string method, JSONValue params, double timeoutSeconds, Completion done) {
    Resume resume = [this, done = std::move(done)](const RuntimeResult& result) {
        deliver([done, result] {
            if (done) done(result);
        });
    };
    auto encoded = params.toJson();
    if (!encoded) {
        resume(RuntimeProcessError::encodingFailed());
        return;
    }
    // Nothing waits for a child that is down: the caller learns it at once and nothing is sent.
    if (!childRunning()) {
        resume(RuntimeProcessError::notRunning());
        return;
    }
    sendRequest(method, *encoded, timeoutSeconds, std::move(resume));
}

void RuntimeProcess::respond(const RuntimeRequestOrigin& to, const JSONValue& result) {
    if (to.generation != m_childGeneration) return;
    auto encoded = result.toJson();
    if (!encoded) return;
    writeLine({{"jsonrpc", "2.0"}, {"id", idJson(to.id)}, {"result", std::move(*encoded)}});
}

void RuntimeProcess::respondError(const RuntimeRequestOrigin& to, std::int64_t code, const std::string& message) {
    if (to.generation != m_childGeneration) return;
    writeLine({{"jsonrpc", "2.0"}, {"id", idJson(to.id)}, {"error", {{"code", code}, {"message", message}}}});
}

void RuntimeProcess::sendRequest(std::string_view method, const nlohmann::json& params, double timeoutSeconds,
                                 Resume resume) {
    const std::int64_t id = m_nextRequestID++;
    const Scheduler::TaskId timeout = m_scheduler.schedule(timeoutSeconds, [this, id] { timeoutIfPending(id); });
    m_pending.emplace(id, Pending{std::move(resume), timeout});
    writeLine({{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}});
}

void RuntimeProcess::writeLine(const nlohmann::json& message) {
    // Without a running child the line is dropped without a word (an answer for a runtime gone).
    if (!childRunning()) return;
    // One buffer, terminator included, in one write: lines of different callers never interleave.
    std::string line = message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    line.push_back('\n');
    m_child->write(std::move(line));
}

void RuntimeProcess::timeoutIfPending(std::int64_t id) {
    auto found = m_pending.find(id);
    if (found == m_pending.end()) return;
    Resume resume = std::move(found->second.resume);
    m_pending.erase(found);
    // The child is left alone; an answer that comes later finds no entry.
    resume(RuntimeProcessError::timedOut());
}

void RuntimeProcess::completeRequest(std::int64_t id, const JSONValue& answer) {
    auto found = m_pending.find(id);
    if (found == m_pending.end()) return;  // unknown, timed out or failed already
    Pending pending = std::move(found->second);
    m_pending.erase(found);
    m_scheduler.cancel(pending.timeout);

    const JSONValue* error = answer.find("error");
    if (error && error->object()) {
        const JSONValue* message = error->find("message");
        const JSONValue* code = error->find("code");
        std::optional<std::int64_t> number;
        if (code && code->number()) number = truncatedInt64(*code->number());
        pending.resume(RuntimeProcessError::rpc(number.value_or(-1), message && message->string()
                                                                         ? *message->string()
                                                                         : std::string(kUnknownRuntimeError)));
        return;
    }
    const JSONValue* result = answer.find("result");
    pending.resume(result ? *result : JSONValue());
}

void RuntimeProcess::failPendingRequests(const RuntimeProcessError& error) {
    auto taken = std::move(m_pending);
    m_pending.clear();
    for (const auto& [id, pending] : taken) m_scheduler.cancel(pending.timeout);
    for (auto& [id, pending] : taken) pending.resume(error);
}

void RuntimeProcess::appendStdout(std::string_view chunk, std::uint64_t generation) {
    m_stdoutBuffer.append(
        chunk,
        [this, generation](std::string_view line) {
            // Empty lines and lines that are not UTF-8 go without a word.
            if (!line.empty() && isValidUtf8(line)) handleLine(line, generation);
            // A line may end the child (a failed start); the rest of its output is moot.
            return generation == m_childGeneration;
        },
        [] { logError(kCategory, "Dropped a line of more than 16 MiB from the runtime’s output"); });
}

void RuntimeProcess::appendStderr(std::string_view chunk, std::uint64_t generation) {
    m_stderrBuffer.append(
        chunk,
        [this, generation](std::string_view line) {
            if (!line.empty() && isValidUtf8(line)) {
                // Extensions may print anything, secrets included: debug level only.
                logDebug(kCategory, line);
                emitEvent(RuntimeNotification{std::string(RuntimeMessages::kStandardErrorMethod), JSONValue(line)});
            }
            return generation == m_childGeneration;
        },
        [] { logError(kCategory, "Dropped a line of more than 16 MiB from the runtime’s standard error"); });
}

void RuntimeProcess::handleLine(std::string_view line, std::uint64_t generation) {
    std::optional<JSONValue> message = JSONValue::parse(line);
    if (!message || !message->object()) {
        // A worker may write anything to the runtime's output, secrets included: the error says
        // how long the line was, its start goes to the debug level only.
        logError(kCategory,
                 "Unparseable line from runtime: " + std::to_string(line.size()) + " bytes (text kept private)");
        logDebug(kCategory, "Unparseable line from runtime: " + lineForLog(line));
        return;
    }

    std::optional<JSONRPCID> id;
    if (const JSONValue* member = message->find("id")) {
        if (const std::string* text = member->string()) {
            id = JSONRPCID::string(*text);
        } else if (const double* number = member->number()) {
            // No conforming runtime sends such an id; it must not reach an integer conversion.
            auto whole = truncatedInt64(*number);
            if (!whole) {
                logError(kCategory, "Dropped a line from runtime whose id is out of range: " +
                                        std::to_string(line.size()) + " bytes (text kept private)");
                logDebug(kCategory, "Dropped a line from runtime whose id is out of range: " + lineForLog(line));
                return;
            }
            id = JSONRPCID::number(*whole);
        }
        // Any other id (null, a boolean, an array, an object) counts as none.
    }

    const JSONValue* methodMember = message->find("method");
    const std::string* method = methodMember ? methodMember->string() : nullptr;
    const JSONValue* paramsMember = message->find("params");
    JSONValue params = paramsMember ? *paramsMember : JSONValue();

    if (id && method) {
        emitEvent(RuntimeIncomingRequest{std::move(*id), *method, std::move(params), generation});
    } else if (id) {
        // An answer. The application only sends number ids, so a string id answers nothing.
        if (const std::int64_t* number = std::get_if<std::int64_t>(&id->value)) completeRequest(*number, *message);
    } else if (method) {
        emitEvent(RuntimeNotification{*method, std::move(params)});
    }
}

}  // namespace nimbril
