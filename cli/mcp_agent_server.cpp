#include "cli/mcp_agent_server.h"

#include "cli/ask.h"
#include "cli/ask_question.h"
#include "app/base/text_trim.h"
#include "cli/ask_text.h"
#include "cli/client.h"
#include "cli/mcp_agent_name.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace nimbril::vesk {
namespace {

constexpr auto kRequestDeadline = std::chrono::seconds(5);
constexpr auto kTakeDownDeadline = std::chrono::seconds(1);
constexpr auto kTaskStaleAfter = std::chrono::seconds(600);
constexpr std::size_t kTitleLimit = 60;
constexpr std::size_t kLineLimit = 80;
constexpr int kStay = 900;
constexpr int kFailureStay = 3600;

constexpr const char* kQuestionNotRunning = "Nimbril isn't running, so the question couldn't be shown.";

std::string textOr(const OrderedJson& arguments, const char* key) {
    const auto found = arguments.find(key);
    return found != arguments.end() && found->is_string() ? found->get<std::string>() : std::string();
}

Question questionFrom(const OrderedJson& arguments) {
    Question question;
    question.text = textOr(arguments, "question");
    question.code = textOr(arguments, "code");
    if (const auto choices = arguments.find("choices"); choices != arguments.end() && choices->is_array()) {
        for (const auto& choice : *choices) question.choices.push_back(choice.get<std::string>());
    }
    if (const auto allow = arguments.find("allow_text"); allow != arguments.end() && allow->is_boolean()) {
        question.allowText = allow->get<bool>();
    }
    // The schema has held the timeout to a whole number from 10 to 600 (possibly written as 60.0).
    if (const auto timeout = arguments.find("timeout_seconds"); timeout != arguments.end() && timeout->is_number()) {
        const double seconds = timeout->get<double>();
        if (seconds >= 1 && seconds <= kMaxTimeoutSeconds) question.timeoutSeconds = static_cast<int>(seconds);
    }
    return question;
}

OrderedJson askOutput(const std::string& answer, int choiceIndex, bool timedOut) {
    return OrderedJson{{"answer", answer}, {"choice_index", choiceIndex}, {"timed_out", timedOut}};
}

std::optional<std::string> homeOf(const Environment& env) {
    auto home = env.home();
    if (!home) return std::nullopt;
    return *home;
}

}  // namespace

std::string notShownReason(const Error& error) {
    if (error.is(ErrorKind::notRunning)) return "Nimbril isn't running";
    return "Nimbril didn't take it (" + error.message + ")";
}

AgentServer::AgentServer(Environment env, std::string folder, Now now)
    : m_env(std::move(env)), m_folder(std::move(folder)), m_now(std::move(now)) {
    m_folderName = folderName(m_folder, homeOf(m_env));
}

ToolResult AgentServer::call(const Context& context, const std::string& agent, const std::string& tool,
                             const OrderedJson& arguments) {
    if (tool == "ask") return ask(context, agent, arguments);
    if (tool == "progress") return progress(context, agent, arguments);
    if (tool == "notify") return notify(context, agent, arguments);
    return ToolResult::failure("Unknown tool " + quoteText(tool) + ".");
}

ToolResult AgentServer::ask(const Context& context, const std::string& agent, const OrderedJson& arguments) {
    Question question = questionFrom(arguments);
    if (Result<void> problem = settle(question); !problem.ok()) {
        return ToolResult::failure("The question couldn't be shown: " + problem.error().message + ".");
    }
    Result<Client> client = Client::connect(m_env);
    if (!client) {
        debugf("%s", client.error().message.c_str());
        return ToolResult::failure(kQuestionNotRunning);
    }
    const std::string id = "ask-" + randomHex();
    setAsking(id, true);
    Result<ReadAnswer> answer = vesk::ask(context, *client, agent, id, m_folderName, question);
    setAsking(id, false);
    if (Result<void> ended = context.err(); !ended.ok()) return ToolResult::failure(ended.error().message);
    if (!answer) {
        const Error& error = answer.error();
        ToolResult result;
        if (error.is(ErrorKind::noAnswer)) {
            result.text =
                "No answer within " + spokenDuration(question.timeoutSeconds) + ". They may be away from the computer.";
            result.structured = askOutput("", -1, true);
            return result;
        }
        if (error.is(ErrorKind::dismissed)) {
            result.text = "The question was dismissed without an answer.";
            result.structured = askOutput("", -1, false);
            return result;
        }
        if (error.is(ErrorKind::notRunning)) return ToolResult::failure(kQuestionNotRunning);
        return ToolResult::failure("The question couldn't be shown: " + error.message);
    }
    ToolResult result;
    result.text =
        answer->isReply ? "They replied: " + quoteText(answer->text) : "They chose " + quoteText(answer->text) + ".";
    result.structured = askOutput(answer->text, answer->isReply ? -1 : answer->choiceIndex, false);
    return result;
}

ToolResult AgentServer::progress(const Context& context, const std::string& agent, const OrderedJson& arguments) {
    const std::string name(trimmedWhiteSpace(textOr(arguments, "task")));
    if (name.empty()) return ToolResult::failure("The task needs a name.");
    const std::string id = taskId(agent, name);
    std::optional<double> fraction;
    if (const auto given = arguments.find("fraction"); given != arguments.end() && given->is_number()) {
        fraction = std::clamp(given->get<double>(), 0.0, 1.0);
    }
    Payload card;
    {
        std::lock_guard lock(m_mu);
        const Time now = m_now();
        auto [task, added] = m_tasks.try_emplace(id);
        if (added) {
            task->second.name = name;
            task->second.started = now;
        }
        task->second.step = textOr(arguments, "step");
        task->second.fraction = fraction;
        card = taskPayload(id, agent, now, task->second);
    }
    if (Result<void> failed = post(context, agent, card); !failed.ok()) {
        return ToolResult::failure(notShownReason(failed.error()) + ", so the progress couldn't be shown.");
    }
    if (!fraction) return ToolResult::success("Showing " + quoteText(name) + " in the notch.");
    const long percent = std::lround(*fraction * 100);
    return ToolResult::success("Showing " + quoteText(name) + " at " + std::to_string(percent) + "% in the notch.");
}

ToolResult AgentServer::notify(const Context& context, const std::string& agent, const OrderedJson& arguments) {
    const std::string message(trimmedWhiteSpace(textOr(arguments, "message")));
    if (message.empty()) return ToolResult::failure("The message is empty.");
    const std::string outcome = textOr(arguments, "outcome");
    std::string state = "success";
    int stay = kStay;
    if (outcome == "info") {
        state = "idle";
    } else if (outcome == "failure") {
        state = "failure";
        stay = kFailureStay;
    }
    const std::string taskName(trimmedWhiteSpace(textOr(arguments, "task")));
    Payload card;
    {
        std::lock_guard lock(m_mu);
        const Time now = m_now();
        const std::string id = taskId(agent, taskName);
        const auto known = taskName.empty() ? m_tasks.end() : m_tasks.find(id);
        if (known != m_tasks.end()) {
            const Task& task = known->second;
            card = taskPayload(id, agent, now, task);
            card.staleAfter.reset();
            card.state = state;
            card.subtitle = clip(message, kLineLimit);
            card.facts.push_back(Fact{"Took", durationValue(now - task.started)});
            card.data = ProgressData{state == "success" ? std::optional<double>(1.0) : task.fraction, "", task.started};
            m_tasks.erase(known);
        } else {
            card.id = taskName.empty() ? "mcp-" + shortHash({agent, m_folder, "notify", message}) : id;
            card.title = clip(m_folderName, kTitleLimit);
            card.subtitle = clip(message, kLineLimit);
            card.icon = agentIcon(agent);
            card.state = state;
            card.layout = "session";
            card.data = SessionData{now, now};
        }
    }
    if (Result<void> failed = post(context, agent, card); !failed.ok()) {
        return ToolResult::failure(notShownReason(failed.error()) + ", so the message couldn't be shown.");
    }
    if (Result<void> failed = end(context, card.id, state == "idle" ? "" : state, stay); !failed.ok()) {
        debugf("couldn't end %s: %s", card.id.c_str(), failed.error().message.c_str());
    }
    return ToolResult::success("Shown in the notch.");
}

void AgentServer::takeDownQuestions() {
    std::vector<std::string> ids;
    {
        std::lock_guard lock(m_mu);
        ids.assign(m_asking.begin(), m_asking.end());
    }
    if (ids.empty()) return;
    Result<Client> client = Client::connect(m_env);
    if (!client) return;
    const Context shared = Context().withTimeout(kTakeDownDeadline);
    for (const auto& id : ids) {
        if (Result<void> failed = client->remove(shared, id); !failed.ok()) {
            debugf("couldn't take down %s: %s", id.c_str(), failed.error().message.c_str());
        }
    }
}

std::size_t AgentServer::askingCount() const {
    std::lock_guard lock(m_mu);
    return m_asking.size();
}

Payload AgentServer::taskPayload(const std::string& id, const std::string& agent, Time now, const Task& task) const {
    Payload card;
    card.id = id;
    card.title = clip(task.name, kTitleLimit);
    card.subtitle = clip(task.step, kLineLimit);
    card.icon = agentIcon(agent);
    card.state = "running";
    card.layout = "progress";
    card.data = ProgressData{task.fraction, clip(task.step, kLineLimit), task.started};
    card.facts.push_back(Fact{"In", Value::ofText(m_folderName)});
    card.staleAfter = now + std::chrono::duration_cast<Time::duration>(kTaskStaleAfter);
    return card;
}

std::string AgentServer::taskId(const std::string& agent, const std::string& task) const {
    return "mcp-" + shortHash({agent, m_folder, task});
}

Result<void> AgentServer::post(const Context& context, const std::string& agent, const Payload& payload) const {
    Result<Client> client = Client::connect(m_env);
    if (!client) return client.error();
    return client->post(context.withTimeout(kRequestDeadline), agent, payload);
}

Result<void> AgentServer::end(const Context& context, const std::string& id, std::string_view state, int stay) const {
    Result<Client> client = Client::connect(m_env);
    if (!client) return client.error();
    return client->end(context.withTimeout(kRequestDeadline), id, state, stay);
}

void AgentServer::setAsking(const std::string& id, bool asking) {
    std::lock_guard lock(m_mu);
    if (asking) {
        m_asking.insert(id);
    } else {
        m_asking.erase(id);
    }
}

}  // namespace nimbril::vesk
