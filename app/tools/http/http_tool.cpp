#include "app/tools/http/http_tool.h"

#include "app/platform/background_work.h"
#include "app/platform/network/http_client.h"
#include "app/platform/pasteboard/pasteboard.h"
#include "app/platform/scheduler.h"
#include "app/tools/http/curl_command.h"
#include "app/tools/http/http_request_builder.h"
#include "app/tools/http/http_result.h"

namespace nimbril {
namespace {

// How often a transfer under way looks whether its run was cancelled.
constexpr double kCancelPollSeconds = 0.1;

ToolField field(const char* id, std::optional<std::string> label, ToolFieldKind kind,
                std::optional<std::string> placeholder) {
    ToolField made;
    made.id = id;
    made.label = std::move(label);
    made.kind = std::move(kind);
    made.placeholder = std::move(placeholder);
    return made;
}

// One request under way: its id, and whether its answer has come.
struct Transfer {
    HttpClient::RequestID id = 0;
    bool answered = false;
};

// Looks every moment whether the run was cancelled, and cancels the transfer when it was.
void watchForCancel(Scheduler& scheduler, HttpClient& web, ToolCancelToken token, std::shared_ptr<Transfer> transfer) {
    scheduler.schedule(kCancelPollSeconds, [&scheduler, &web, token, transfer] {
        if (transfer->answered) return;
        if (token.isCancelled()) {
            web.cancel(transfer->id);
            return;
        }
        watchForCancel(scheduler, web, token, transfer);
    });
}

}  // namespace

HTTPTool::HTTPTool(const Ports& ports)
    : m_descriptor(declaration()),
      m_web(ports.web),
      m_pasteboard(ports.pasteboard),
      m_background(ports.background),
      m_scheduler(ports.scheduler) {}

ToolDescriptor HTTPTool::declaration() {
    ToolDescriptor descriptor;
    descriptor.id = "tool.http";
    descriptor.title = "HTTP";
    descriptor.icon = "network";
    descriptor.summary = "Send an HTTP request and read the response";
    descriptor.category = ToolCategory::developer;
    descriptor.live = false;
    descriptor.remembersInputs = true;
    descriptor.clipboardKinds = {ClipboardKind::Url, ClipboardKind::Curl};

    ToolFieldKind::Choice methods;
    for (const char* method : {"GET", "POST", "PUT", "PATCH", "DELETE"}) methods.options.push_back({method, method});
    ToolField method = field("method", std::nullopt, {std::move(methods)}, std::nullopt);
    method.defaultValue = ToolValue::choice("GET");
    // The method chosen last time is not what the next request wants.
    method.remember = false;
    descriptor.fields = {
        std::move(method),
        field("url", std::nullopt, {ToolFieldKind::Text{}}, "https://api.example.com/users, or paste a cURL command"),
        field("headers", "Headers", {ToolFieldKind::Pairs{}}, std::nullopt),
        field("body", "Body", {ToolFieldKind::Code{"json"}}, "JSON, form data or text"),
    };
    descriptor.actions = {
        ToolActionSpec{"send", "Send", "paperplane.fill", VeskAction::Role::Primary, std::nullopt, std::nullopt},
        ToolActionSpec{"curl", "Copy as cURL", "terminal", VeskAction::Role::Default, std::nullopt, std::nullopt},
    };
    return descriptor;
}

HTTPDraft HTTPTool::draft(const ToolValues& values) {
    HTTPDraft draft;
    const ToolValue* method = values.find("method");
    const auto* choice = method ? method->as<ToolValue::Choice>() : nullptr;
    draft.method = choice ? choice->option : "GET";
    draft.url = values.text("url").value_or("");
    const ToolValue* headers = values.find("headers");
    if (const auto* pairs = headers ? headers->as<ToolValue::Pairs>() : nullptr)
        for (const ToolPair& pair : pairs->pairs) draft.headers.push_back({pair.name, pair.value});
    draft.body = values.text("body").value_or("");
    return draft;
}

ToolValues HTTPTool::values(const HTTPDraft& draft, const ToolValues& over) {
    ToolValues values = over;
    values.values.insert_or_assign("method", ToolValue::choice(draft.method));
    values.values.insert_or_assign("url", ToolValue::text(draft.url));
    std::vector<ToolPair> pairs;
    for (const HTTPDraft::Header& header : draft.headers)
        pairs.push_back(ToolPair{header.name, header.value, std::nullopt, std::nullopt});
    values.values.insert_or_assign("headers", ToolValue::pairs(std::move(pairs)));
    values.values.insert_or_assign("body", ToolValue::text(draft.body));
    return values;
}

std::optional<ToolValues> HTTPTool::revise(const ToolValues& values, const ToolTrigger& trigger) {
    if (trigger.kind != ToolTrigger::Kind::field || trigger.id != "url") return std::nullopt;
    const std::string typed = values.text("url").value_or("");
    if (!CurlCommand::looksLikeCurl(typed)) return std::nullopt;
    // A command that does not read stays as typed, without a word: the person may still be typing.
    Result<HTTPDraft, HTTPFailure> parsed = CurlCommand::parse(typed);
    if (!parsed.ok()) return std::nullopt;
    m_state->importNotes = parsed.value().notes;
    return HTTPTool::values(parsed.value(), values);
}

void HTTPTool::run(const std::string& action, const ToolValues& values, const RunContext& context, RunDone done) {
    const HTTPDraft draft = HTTPTool::draft(values);
    // Notes go with the first answer after the import, whatever it is; a failed run loses them.
    std::vector<ToolBlock> notes;
    for (std::string& note : m_state->importNotes) notes.push_back({ToolBlock::Text{std::move(note)}});
    m_state->importNotes.clear();

    if (action != "curl") return send(draft, std::move(notes), context, std::move(done));

    if (!m_pasteboard.isAvailable()) return done(ToolError::unsupported());
    std::string command = CurlCommand::make(draft);
    m_pasteboard.setPlainText(command);
    std::vector<ToolBlock> answer{ToolBlock::status("Copied as cURL", Tone::Positive),
                                  {ToolBlock::Code{std::move(command), "shell"}}};
    for (ToolBlock& note : notes) answer.push_back(std::move(note));
    if (m_state->lastResponse && m_state->lastResponse->first == draft)
        for (const ToolBlock& block : m_state->lastResponse->second) answer.push_back(block);
    done(std::move(answer));
}

void HTTPTool::send(const HTTPDraft& draft, std::vector<ToolBlock> notes, const RunContext& context, RunDone done) {
    Result<HttpRequest, HTTPFailure> built = HTTPRequestBuilder::request(draft);
    if (!built.ok()) return done(ToolError::failed(built.error().message));
    if (!m_web.isAvailable()) return done(ToolError::unsupported());
    HttpRequest request = std::move(built).value();
    request.bodyCap = kBodyCap;
    request.truncatesAtCap = true;
    request.wholeTransferSeconds = kWholeTransferSeconds;
    request.redirects = HttpRequest::Redirects::noLessSafe;
    const std::string requested = request.url;

    auto transfer = std::make_shared<Transfer>();
    const ToolCancelToken token = context.cancel;
    auto answered = [state = m_state, background = &m_background, transfer, token, draft, requested,
                     notes = std::move(notes), done = std::move(done)](HttpAnswer answer) mutable {
        transfer->answered = true;
        if (answer.error == HttpError::cancelled && token.isCancelled()) return done(ToolError::cancelled());
        if (answer.error != HttpError::none)
            return done(ToolError::failed(HTTPResult::message(answer.error, answer.errorText, requested)));
        auto present = [answer = std::move(answer), requested]() {
            return HTTPResult::blocks(
                answer.status, answer.headers, answer.body, answer.truncated, answer.seconds, requested,
                answer.effectiveUrl.empty() ? std::nullopt : std::optional<std::string>(answer.effectiveUrl));
        };
        auto keep = [state, draft = std::move(draft), notes = std::move(notes),
                     done = std::move(done)](std::vector<ToolBlock> blocks) mutable {
            state->lastResponse.emplace(draft, blocks);
            for (ToolBlock& note : notes) blocks.push_back(std::move(note));
            done(std::move(blocks));
        };
        background->run([present = std::move(present), keep = std::move(keep)]() mutable -> BackgroundWork::FollowUp {
            return [blocks = present(), keep = std::move(keep)]() mutable { keep(std::move(blocks)); };
        });
    };
    transfer->id = m_web.get(std::move(request), std::move(answered));
    if (!transfer->answered) watchForCancel(m_scheduler, m_web, token, transfer);
}

}  // namespace nimbril
