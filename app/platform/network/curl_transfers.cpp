#include "app/platform/network/curl_transfers.h"

#include "app/base/ascii.h"
#include "app/base/text_trim.h"
#include "app/base/whole_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace nimbril {
namespace {

using Clock = CurlHop::Clock;

// How long the thread waits for the network at most when no limit of a transfer is nearer.
constexpr double kLongestWaitSeconds = 60;

std::string_view withoutLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    return line;
}

// The announced length of a body, when the head names a readable one.
std::optional<std::uint64_t> announcedLength(const std::vector<std::pair<std::string, std::string>>& headers) {
    for (auto it = headers.rbegin(); it != headers.rend(); ++it) {
        if (!asciiEqualsIgnoringCase(it->first, "content-length")) continue;
        return naturalNumber<std::uint64_t>(it->second);
    }
    return std::nullopt;
}

bool names(const std::vector<std::pair<std::string, std::string>>& headers, std::string_view name) {
    return std::any_of(headers.begin(), headers.end(),
                       [name](const auto& header) { return asciiEqualsIgnoringCase(header.first, name); });
}

}  // namespace

struct CurlTransfers::Transfer {
    Id id = 0;
    CurlHop hop;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;

    std::size_t headBytes = 0;
    bool inBody = false;
    int status = 0;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    bool truncated = false;
    // Set by a callback that stopped the transfer because of what it received.
    bool overLimit = false;

    Clock::time_point lastActivity;
    curl_off_t sent = 0;
    curl_off_t received = 0;

    bool isHead() const { return hop.method == "HEAD"; }

    // One line of a head, its line end included; 0 stops the transfer.
    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        const std::size_t length = size * count;
        t.lastActivity = Clock::now();
        t.headBytes += length;
        if (t.headBytes > kHeadLimit) {
            t.overLimit = true;
            return 0;
        }
        const std::string_view line = withoutLineEnd(std::string_view(data, length));
        if (t.inBody) {
            // Trailers after a chunked body: part of no head this client reads.
            return length;
        }
        if (line.starts_with("HTTP/")) {
            // Each answer's head replaces an interim one's (100 Continue and the like).
            t.headers.clear();
            const auto space = line.find(' ');
            int status = 0;
            if (space != std::string_view::npos)
                std::from_chars(line.data() + space + 1, line.data() + line.size(), status);
            t.status = status;
            return length;
        }
        if (line.empty()) {
            if (t.status >= 100 && t.status < 200) return length;
            t.inBody = true;
            // A body announced over the cap is refused before any of it arrives.
            const auto announced = announcedLength(t.headers);
            if (!t.hop.truncatesAtCap && !t.isHead() && announced && *announced > t.hop.bodyCap) {
                t.overLimit = true;
                return 0;
            }
            return length;
        }
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) return length;
        t.headers.emplace_back(std::string(line.substr(0, colon)),
                               std::string(trimmedAsciiSpace(line.substr(colon + 1))));
        return length;
    }

    // Body bytes as they unpack; anything but `count` stops the transfer.
    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        const std::size_t length = size * count;
        if (length == 0) return 0;
        t.lastActivity = Clock::now();
        const std::size_t room = t.hop.bodyCap - std::min(t.hop.bodyCap, t.body.size());
        if (t.hop.truncatesAtCap && length >= room) {
            // Cut at the cap, even a body that would have ended exactly there.
            t.body.append(data, room);
            t.truncated = true;
            return 0;
        }
        if (length > room) {
            t.overLimit = true;
            std::string().swap(t.body);
            return 0;
        }
        t.body.append(data, length);
        return length;
    }

    // Called often while the transfer runs: bytes that moved count as activity.
    static int onProgress(void* self, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent) {
        auto& t = *static_cast<Transfer*>(self);
        if (received != t.received || sent != t.sent) {
            t.received = received;
            t.sent = sent;
            t.lastActivity = Clock::now();
        }
        return 0;
    }
};

CurlTransfers::CurlTransfers(const LoadedCurl& curl, Ended ended)
    : m_curl(curl), m_ended(std::move(ended)), m_multi(curl.multiInit()) {}

CurlTransfers::~CurlTransfers() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        if (m_running) m_curl.multiWakeup(m_multi);
    }
    if (m_thread.joinable()) m_thread.join();
    if (m_multi) m_curl.multiCleanup(m_multi);
}

void CurlTransfers::start(Id id, CurlHop hop) {
    std::lock_guard lock(m_mutex);
    post(Command{id, std::move(hop)});
}

void CurlTransfers::cancel(Id id) {
    std::lock_guard lock(m_mutex);
    // Without a thread there is no transfer to drop.
    if (m_running) post(Command{id, std::nullopt});
}

void CurlTransfers::post(Command command) {
    m_commands.push_back(std::move(command));
    if (m_running) {
        m_curl.multiWakeup(m_multi);
        return;
    }
    // The last thread said it was done before it ended; nothing is left for it to do.
    if (m_thread.joinable()) m_thread.join();
    m_running = true;
    m_thread = std::thread([this] { run(); });
}

void CurlTransfers::run() {
    while (true) {
        std::vector<Command> commands;
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping) break;
            commands.swap(m_commands);
            if (commands.empty() && m_transfers.empty()) {
                m_running = false;
                return;
            }
        }
        for (Command& command : commands) {
            if (command.hop)
                begin(command.id, std::move(*command.hop));
            else
                drop(command.id);
        }
        int running = 0;
        m_curl.multiPerform(m_multi, &running);
        collectEnded();
        endOverdue();
        if (!m_transfers.empty()) m_curl.multiPoll(m_multi, nullptr, 0, waitMilliseconds(), nullptr);
    }
    while (!m_transfers.empty()) drop(m_transfers.begin()->first);
    std::lock_guard lock(m_mutex);
    m_running = false;
}

void CurlTransfers::begin(Id id, CurlHop hop) {
    auto transfer = std::make_unique<Transfer>();
    Transfer& t = *transfer;
    t.id = id;
    t.hop = std::move(hop);
    t.lastActivity = Clock::now();
    t.easy = m_curl.easyInit();
    if (!t.easy) {
        CurlHopEnd ending;
        ending.code = CURLE_FAILED_INIT;
        m_ended(id, std::move(ending));
        return;
    }
    CURL* easy = t.easy;
    const auto set = [&](CURLoption option, auto value) { m_curl.setopt(easy, option, value); };
    set(CURLOPT_URL, t.hop.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 0L);
    set(CURLOPT_NOSIGNAL, 1L);
    // A transfer dropped while its name is still being looked up leaves the look-up behind
    // instead of waiting for it.
    set(CURLOPT_QUICK_EXIT, 1L);
    // As before this client went over libcurl: no proxy from the environment.
    set(CURLOPT_PROXY, "");
    set(CURLOPT_USERAGENT, "Mozilla/5.0");
    // A request that names its own encodings gets the body as the server sent it.
    if (t.hop.unpacks && !names(t.hop.headers, "Accept-Encoding")) set(CURLOPT_ACCEPT_ENCODING, "");

    for (const auto& [name, value] : t.hop.headers) {
        // "Name;" is how libcurl sends a header with an empty value ("Name:" would remove it).
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        if (curl_slist* longer = m_curl.slistAppend(t.headerList, line.c_str())) t.headerList = longer;
    }
    // No 100-continue round trip before a large body.
    if (!names(t.hop.headers, "Expect"))
        if (curl_slist* longer = m_curl.slistAppend(t.headerList, "Expect:")) t.headerList = longer;
    set(CURLOPT_HTTPHEADER, t.headerList);

    const std::string& method = t.hop.method;
    if (method == "HEAD") {
        set(CURLOPT_NOBODY, 1L);
    } else if (t.hop.body || method == "POST") {
        // A POST without a body sends an empty one.
        const char* body = t.hop.body ? t.hop.body->data() : "";
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.hop.body ? t.hop.body->size() : 0));
        set(CURLOPT_POSTFIELDS, body);
        if (!method.empty() && method != "POST") set(CURLOPT_CUSTOMREQUEST, method.c_str());
    } else if (method.empty() || method == "GET") {
        set(CURLOPT_HTTPGET, 1L);
    } else {
        set(CURLOPT_CUSTOMREQUEST, method.c_str());
    }

    set(CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    set(CURLOPT_HEADERDATA, &t);
    set(CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    set(CURLOPT_WRITEDATA, &t);
    set(CURLOPT_NOPROGRESS, 0L);
    set(CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
    set(CURLOPT_XFERINFODATA, &t);
    set(CURLOPT_PRIVATE, static_cast<void*>(&t));
    m_curl.multiAdd(m_multi, easy);
    m_transfers.emplace(id, std::move(transfer));
}

void CurlTransfers::drop(Id id) {
    const auto found = m_transfers.find(id);
    if (found == m_transfers.end()) return;
    Transfer& t = *found->second;
    m_curl.multiRemove(m_multi, t.easy);
    m_curl.easyCleanup(t.easy);
    m_curl.slistFreeAll(t.headerList);
    m_transfers.erase(found);
}

void CurlTransfers::collectEnded() {
    int left = 0;
    while (CURLMsg* message = m_curl.multiInfoRead(m_multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        void* data = nullptr;
        m_curl.getinfo(message->easy_handle, CURLINFO_PRIVATE, &data);
        auto& t = *static_cast<Transfer*>(data);
        const CURLcode code = message->data.result;
        CurlHopEnd ending;
        if (t.overLimit) {
            ending.kind = CurlHopEnd::Kind::tooLarge;
        } else if (code == CURLE_OK || t.truncated) {
            ending.kind = CurlHopEnd::Kind::answered;
            long status = 0;
            m_curl.getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
            ending.status = static_cast<int>(status);
            ending.headers = std::move(t.headers);
            ending.body = std::move(t.body);
            ending.truncated = t.truncated;
            char* address = nullptr;
            if (m_curl.getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &address) == CURLE_OK && address)
                ending.effectiveUrl = address;
            char* location = nullptr;
            if (m_curl.getinfo(t.easy, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location)
                ending.redirectUrl = location;
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            ending.kind = CurlHopEnd::Kind::timedOut;
        } else if (!t.inBody && code == CURLE_OUT_OF_MEMORY) {
            // libcurl's own limit on one header line.
            ending.kind = CurlHopEnd::Kind::tooLarge;
        } else {
            ending.kind = CurlHopEnd::Kind::failed;
            ending.code = code;
        }
        end(t, std::move(ending));
    }
}

void CurlTransfers::endOverdue() {
    const auto now = Clock::now();
    std::vector<Transfer*> overdue;
    for (auto& [id, transfer] : m_transfers) {
        const auto stillFor = std::chrono::duration<double>(now - transfer->lastActivity).count();
        if (now >= transfer->hop.deadline || stillFor >= transfer->hop.standstillSeconds)
            overdue.push_back(transfer.get());
    }
    for (Transfer* transfer : overdue) end(*transfer, CurlHopEnd{.kind = CurlHopEnd::Kind::timedOut});
}

void CurlTransfers::end(Transfer& transfer, CurlHopEnd ending) {
    const Id id = transfer.id;
    drop(id);
    m_ended(id, std::move(ending));
}

int CurlTransfers::waitMilliseconds() const {
    const auto now = Clock::now();
    double wait = kLongestWaitSeconds;
    for (const auto& [id, transfer] : m_transfers) {
        wait = std::min(wait, std::chrono::duration<double>(transfer->hop.deadline - now).count());
        const double still = std::chrono::duration<double>(now - transfer->lastActivity).count();
        wait = std::min(wait, transfer->hop.standstillSeconds - still);
    }
    return static_cast<int>(std::ceil(std::max(wait, 0.0) * 1000));
}

}  // namespace nimbril
