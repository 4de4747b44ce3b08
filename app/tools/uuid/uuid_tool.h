#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/result.h"
#include "app/platform/random/secure_random.h"
#include "app/tools/notch_tool.h"
#include "app/tools/uuid/identifiers.h"

namespace nimbril {

class Clock;

// "tool.uuid": makes a batch of version 4 or 7 UUIDs or ULIDs, or, when something is pasted into
// its inspect field, reads that identifier instead. Random bytes come from the system's secure
// source only: when it fails, nothing is generated. Keeps no state between runs.
class UUIDTool final : public NotchTool {
public:
    // `count` bytes from a secure source, or why there are none.
    using RandomSource = std::function<Result<std::string, RandomError>(std::size_t count)>;

    struct Ports {
        const Clock& clock;
        // The secure random source (tests fail it); empty is the system's.
        RandomSource random = secureRandomBytes;
    };

    explicit UUIDTool(const Ports& ports);

    static ToolDescriptor declaration();

    // The heading and the identifiers, one a line, in the case asked for.
    static std::vector<ToolBlock> generatedBlocks(const std::vector<std::string>& identifiers, Identifiers::Kind kind,
                                                  bool uppercase);
    // What a pasted identifier says, with its creation time in `locale` and `timeZone` (empty: the
    // current ones) and measured from `now`.
    static std::vector<ToolBlock> inspectionBlocks(std::string_view text, double now, std::string_view locale,
                                                   std::string_view timeZone);

    const ToolDescriptor& descriptor() const override { return m_descriptor; }
    void run(const std::string& action, const ToolValues& values, const RunContext& context, RunDone done) override;
    bool runsOnWorker(const std::string& /*action*/) const override { return true; }
    std::optional<ToolValues> revise(const ToolValues& values, const ToolTrigger& trigger) override;

private:
    double now() const;

    ToolDescriptor m_descriptor;
    const Clock& m_clock;
    RandomSource m_random;
};

}  // namespace nimbril
