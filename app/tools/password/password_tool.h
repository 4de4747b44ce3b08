#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/tools/notch_tool.h"
#include "app/tools/password/password_generator.h"
#include "app/tools/password/secure_random.h"

namespace nimbril {

class Pasteboard;

// "Password": a random password or a memorable passphrase from the secure random source, rated,
// and copied so that clipboard histories skip it. It keeps the secret it showed last, so Copy
// copies what is on screen rather than making a new one.
class PasswordTool final : public NotchTool {
public:
    using Request = std::variant<PasswordGenerator::Options, PasswordGenerator::PassphraseOptions>;

    static constexpr const char* kNoRandomness = "Couldn’t get secure random numbers, so no password was made.";

    struct Ports {
        // Without the desktop's clipboard Copy fails and says so.
        Pasteboard& pasteboard;
        // The secure source (tests fail it).
        SecureRandom::Bytes bytes = secureRandomBytes;
    };

    explicit PasswordTool(const Ports& ports);

    static ToolDescriptor declaration();
    // The form's request; missing or mistyped values take the fields' defaults, and lengths and
    // word counts are cut to whole numbers no larger than their fields allow.
    static Request request(const ToolValues& values);
    // The strength of what a request makes, in bits.
    static double bits(const Request& request);
    // The secret, its rating and how long guessing it would take.
    static std::vector<ToolBlock> blocks(const std::string& secret, double bits);

    const ToolDescriptor& descriptor() const override { return m_descriptor; }
    void run(const std::string& action, const ToolValues& values, const RunContext& context, RunDone done) override;

private:
    struct Shown {
        std::string secret;
        Request request;
    };

    ToolDescriptor m_descriptor;
    Pasteboard& m_pasteboard;
    SecureRandom::Bytes m_bytes;
    std::optional<Shown> m_current;
};

}  // namespace nimbril
