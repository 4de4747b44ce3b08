#pragma once
// The tool's only channel to Nimbril: plain HTTP/1.1 to 127.0.0.1 with the endpoint's token.

#include "cli/config.h"
#include "cli/context.h"
#include "cli/error.h"
#include "cli/payload.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace nimbril::vesk {

// The person's answer to a question card.
struct Answer {
    std::string id;
    std::string action;
    std::string label;
    std::string input;
};

// The card requests, as the reporter and the other roles use them; Client is the real one.
class CardApi {
public:
    virtual ~CardApi() = default;
    virtual Result<void> post(const Context& context, std::string_view from, const Payload& payload) const = 0;
    virtual Result<void> end(const Context& context, std::string_view id, std::string_view state,
                             int dismissAfter) const = 0;
    virtual Result<void> remove(const Context& context, std::string_view id) const = 0;
};

inline constexpr std::size_t kMaxReplyBytes = 1048576;

class Client final : public CardApi {
public:
    struct Reply {
        long status = 0;
        std::string body;
    };

    Client(int port, std::string token);

    // Finds the support folder and the endpoint in it; failures wrap the not-running error.
    static Result<Client> connect(const Environment& env);

    const std::string& base() const { return m_base; }

    Result<void> post(const Context& context, std::string_view from, const Payload& payload) const override;
    // Shows a card and waits up to `seconds` (plus 15 for the server to answer) for the answer.
    Result<Answer> await(const Context& context, std::string_view from, int seconds, const Payload& payload) const;
    Result<void> end(const Context& context, std::string_view id, std::string_view state,
                     int dismissAfter) const override;
    Result<void> remove(const Context& context, std::string_view id) const override;

    // The step every request goes through: a status outside `accepted` is an api error.
    Result<Reply> request(const Context& context, std::string_view method, std::string_view pathAndQuery,
                          const std::string* body, std::initializer_list<long> accepted) const;

private:
    std::string m_base;
    std::string m_token;
};

// "from=<sender>", with "await=<seconds>" first when waiting; form-encoded.
std::string fromQuery(std::string_view from, int awaitSeconds);

// A card id escaped as one path segment.
std::string escapePathSegment(std::string_view segment);

// "Nimbril answered %d: %s", or without the message when it is empty.
Error apiError(long status, std::string_view message);

}  // namespace nimbril::vesk
