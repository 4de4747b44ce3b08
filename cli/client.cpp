#include "cli/client.h"

#include "app/base/ascii.h"
#include "app/base/local_api.h"

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>

#include "app/base/loaded_curl.h"

namespace nimbril::vesk {

namespace {

constexpr long kDialTimeoutMs = 1000;

struct Transfer {
    const Context* context = nullptr;
    std::string body;
    bool capped = false;
};

std::size_t collectBody(char* data, std::size_t size, std::size_t count, void* userdata) {
    auto* transfer = static_cast<Transfer*>(userdata);
    const std::size_t bytes = size * count;
    const std::size_t room = kMaxReplyBytes - transfer->body.size();
    transfer->body.append(data, std::min(bytes, room));
    if (bytes > room) {
        // Anything past the cap is not read: stop the transfer here.
        transfer->capped = true;
        return 0;
    }
    return bytes;
}

int checkCancel(void* userdata, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* transfer = static_cast<const Transfer*>(userdata);
    return transfer->context->cancelled() ? 1 : 0;
}

std::string formEscape(std::string_view text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '_' || byte == '.' || byte == '~') {
            out += c;
        } else if (byte == ' ') {
            out += '+';
        } else {
            out += '%';
            out += digits[byte >> 4];
            out += digits[byte & 0x0F];
        }
    }
    return out;
}

// "application/json", in any case, with or without parameters ("; charset=utf-8").
bool isJSONMediaType(std::string_view type) {
    const std::string lowered = asciiLowercased(type);
    const std::string_view json = "application/json";
    if (!lowered.starts_with(json)) return false;
    const std::string_view rest = std::string_view(lowered).substr(json.size());
    return rest.empty() || rest.front() == ';' || rest.front() == ' ';
}

std::string errorMessageOf(std::string_view body) {
    try {
        const auto json = nlohmann::json::parse(body);
        if (json.is_object())
            if (auto error = json.find("error"); error != json.end() && error->is_string())
                return error->get<std::string>();
    } catch (const std::exception&) {
    }
    return {};
}

}  // namespace

Error apiError(long status, std::string_view message) {
    std::string text = "Nimbril answered " + std::to_string(status);
    if (!message.empty()) text += ": " + std::string(message);
    return Error{ErrorKind::api, std::move(text), static_cast<int>(status)};
}

std::string fromQuery(std::string_view from, int awaitSeconds) {
    std::string query;
    if (awaitSeconds > 0) query = "await=" + std::to_string(awaitSeconds) + "&";
    return query + "from=" + formEscape(from);
}

std::string escapePathSegment(std::string_view segment) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : segment) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') ||
                           std::string_view("-_.~!$&'()*+,;=:@").find(c) != std::string_view::npos;
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += digits[byte >> 4];
            out += digits[byte & 0x0F];
        }
    }
    return out;
}

Client::Client(int port, std::string token)
    : m_base("http://127.0.0.1:" + std::to_string(port)), m_token(std::move(token)) {}

Result<Client> Client::connect(const Environment& env) {
    auto folder = supportDir(env);
    if (!folder) return wrapError(notRunningError(), folder.error().message);
    auto endpoint = readEndpoint(*folder);
    if (!endpoint) return endpoint.error();
    return Client(endpoint->port, endpoint->token);
}

Result<Client::Reply> Client::request(const Context& context, std::string_view method, std::string_view pathAndQuery,
                                      const std::string* body, std::initializer_list<long> accepted) const {
    if (auto ended = context.err(); !ended.ok()) return ended.error();
    // libcurl is loaded on the first request, so a command that ends quickly never pays for it.
    const auto loaded = LoadedCurl::get();
    if (!loaded.ok()) return makeError(loaded.error());
    const LoadedCurl* api = loaded.value();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(api->easyInit(), api->easyCleanup);
    if (!curl) return makeError("can't start an HTTP request");

    const std::string url = m_base + std::string(pathAndQuery);
    const std::string methodText(method);
    const std::string authorization = "Authorization: Bearer " + m_token;
    const std::string userAgent = "User-Agent: vesk/" + std::string(kVersion);
    curl_slist* headers = nullptr;
    for (const char* header : {authorization.c_str(), userAgent.c_str(), "Content-Type: application/json",
                               "Connection: close", "Expect:" /* no 100-continue round trip */})
        if (curl_slist* longer = api->slistAppend(headers, header)) headers = longer;
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(headers, api->slistFreeAll);

    Transfer transfer;
    transfer.context = &context;
    char errorText[CURL_ERROR_SIZE] = {};

    CURL* h = curl.get();
    api->setopt(h, CURLOPT_URL, url.c_str());
    api->setopt(h, CURLOPT_PROTOCOLS_STR, "http");
    // The token goes to the loopback address only: never through a proxy from the environment.
    api->setopt(h, CURLOPT_PROXY, "");
    api->setopt(h, CURLOPT_NOPROXY, "*");
    api->setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    api->setopt(h, CURLOPT_FORBID_REUSE, 1L);
    api->setopt(h, CURLOPT_NOSIGNAL, 1L);
    api->setopt(h, CURLOPT_HTTPHEADER, headerList.get());
    api->setopt(h, CURLOPT_CUSTOMREQUEST, methodText.c_str());
    if (body) {
        api->setopt(h, CURLOPT_POSTFIELDS, body->data());
        api->setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
    } else if (methodText == "POST") {
        api->setopt(h, CURLOPT_POSTFIELDS, "");
        api->setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
    }
    api->setopt(h, CURLOPT_WRITEFUNCTION, collectBody);
    api->setopt(h, CURLOPT_WRITEDATA, &transfer);
    api->setopt(h, CURLOPT_NOPROGRESS, 0L);
    api->setopt(h, CURLOPT_XFERINFOFUNCTION, checkCancel);
    api->setopt(h, CURLOPT_XFERINFODATA, &transfer);
    api->setopt(h, CURLOPT_ERRORBUFFER, errorText);

    long dialMs = kDialTimeoutMs;
    if (auto deadline = context.deadline()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Context::Clock::now());
        const long leftMs = std::max<long>(1, static_cast<long>(std::min<std::int64_t>(left.count(), 1L << 30)));
        api->setopt(h, CURLOPT_TIMEOUT_MS, leftMs);
        dialMs = std::min(dialMs, leftMs);
    }
    api->setopt(h, CURLOPT_CONNECTTIMEOUT_MS, dialMs);

    const CURLcode code = api->perform(h);
    if (code != CURLE_OK && !(code == CURLE_WRITE_ERROR && transfer.capped)) {
        if (auto ended = context.err(); !ended.ok()) return ended.error();
        const std::string detail = errorText[0] ? std::string(errorText) : std::string(api->strerror(code));
        curl_off_t connectTime = 0;
        api->getinfo(h, CURLINFO_CONNECT_TIME_T, &connectTime);
        const bool dialFailed = code == CURLE_COULDNT_CONNECT || (code == CURLE_OPERATION_TIMEDOUT && connectTime == 0);
        if (dialFailed) return wrapError(notRunningError(), detail);
        // Something that does not speak HTTP holds the port: not Nimbril.
        if (code == CURLE_WEIRD_SERVER_REPLY || code == CURLE_UNSUPPORTED_PROTOCOL)
            return wrapError(notRunningError(), "the program on the port isn't Nimbril: " + detail);
        return makeError(detail);
    }

    Reply reply;
    api->getinfo(h, CURLINFO_RESPONSE_CODE, &reply.status);
    // Nimbril labels every reply as JSON; a page of another kind comes from another program
    // that took the port since the endpoint file was written.
    char* contentType = nullptr;
    api->getinfo(h, CURLINFO_CONTENT_TYPE, &contentType);
    if (contentType && !isJSONMediaType(contentType))
        return wrapError(notRunningError(), "the program on the port isn't Nimbril: it answered " +
                                                std::to_string(reply.status) + " with " + std::string(contentType));
    reply.body = std::move(transfer.body);
    if (std::find(accepted.begin(), accepted.end(), reply.status) != accepted.end()) return reply;
    // The token of the endpoint file is refused: what listens on its port now is not the Nimbril
    // that wrote it (that one ended, and another program took the port).
    if (reply.status == 401)
        return wrapError(notRunningError(), apiError(reply.status, errorMessageOf(reply.body)).message);
    return apiError(reply.status, errorMessageOf(reply.body));
}

Result<void> Client::post(const Context& context, std::string_view from, const Payload& payload) const {
    auto body = encode(payload);
    if (!body) return body.error();
    auto reply = request(context, "POST", std::string(local_api::kVesksPath) + "?" + fromQuery(from, 0), &*body, {200});
    if (!reply) return reply.error();
    return {};
}

Result<Answer> Client::await(const Context& context, std::string_view from, int seconds, const Payload& payload) const {
    auto body = encode(payload);
    if (!body) return body.error();
    const Context waiting = context.withTimeout(std::chrono::seconds(seconds + 15));
    auto reply = request(waiting, "POST", std::string(local_api::kVesksPath) + "?" + fromQuery(from, seconds), &*body,
                         {200, 204, 410});
    if (!reply) return reply.error();
    if (reply->status == 204) return noAnswerError();
    if (reply->status == 410) return dismissedError();
    try {
        const auto json = nlohmann::json::parse(reply->body);
        if (!json.is_object()) throw std::invalid_argument("the answer is not a JSON object");
        Answer answer;
        const auto text = [&](const char* key) {
            auto found = json.find(key);
            if (found == json.end() || found->is_null()) return std::string();
            if (!found->is_string()) throw std::invalid_argument(std::string("\"") + key + "\" is not a text");
            return found->get<std::string>();
        };
        answer.id = text("id");
        answer.action = text("action");
        answer.label = text("label");
        answer.input = text("input");
        return answer;
    } catch (const std::exception& e) {
        return makeError(std::string("Nimbril's answer wasn't readable: ") + e.what());
    }
}

Result<void> Client::end(const Context& context, std::string_view id, std::string_view state, int dismissAfter) const {
    nlohmann::ordered_json json{{"dismissAfter", dismissAfter}};
    if (!state.empty()) json["state"] = state;
    const std::string body = json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    auto reply = request(
        context, "POST",
        std::string(local_api::kVeskPathPrefix) + escapePathSegment(id) + std::string(local_api::kEndPathSuffix), &body,
        {200});
    if (!reply) return reply.error();
    return {};
}

Result<void> Client::remove(const Context& context, std::string_view id) const {
    auto reply =
        request(context, "DELETE", std::string(local_api::kVeskPathPrefix) + escapePathSegment(id), nullptr, {200});
    if (!reply) return reply.error();
    return {};
}

}  // namespace nimbril::vesk
