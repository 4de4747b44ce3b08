#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/tools/http/http_draft.h"
#include "app/tools/notch_tool.h"

namespace nimbril {

class BackgroundWork;
class HttpClient;
class Pasteboard;
class Scheduler;

// "tool.http": a small request sender. The person picks a method, types an address, adds headers
// and a body and presses Send; the answer is the response's status line, body and headers. A
// cURL command pasted into the address fills the whole form (and sends nothing: it may carry
// credentials); "Copy as cURL" writes the form back as a command line. Not live. Requests go
// through the application's one web client: nothing cached, no cookies kept or sent back, a
// 20-second standstill and 60-second whole-transfer limit, bodies cut at 5 MiB, redirects
// followed except from https down to http.
class HTTPTool final : public NotchTool {
public:
    static constexpr std::size_t kBodyCap = 5'242'880;
    static constexpr double kWholeTransferSeconds = 60;

    struct Ports {
        // Without a way to the web Send answers that the tool cannot; without the desktop's
        // clipboard so does Copy as cURL.
        HttpClient& web;
        Pasteboard& pasteboard;
        // Where the answer blocks are built, and the waits that pass a pressed Cancel on to the
        // transfer.
        BackgroundWork& background;
        Scheduler& scheduler;
    };

    explicit HTTPTool(const Ports& ports);

    static ToolDescriptor declaration();

    const ToolDescriptor& descriptor() const override { return m_descriptor; }
    void run(const std::string& action, const ToolValues& values, const RunContext& context, RunDone done) override;
    std::optional<ToolValues> revise(const ToolValues& values, const ToolTrigger& trigger) override;

    static HTTPDraft draft(const ToolValues& values);
    // `values` with the form's four fields replaced by the draft's.
    static ToolValues values(const HTTPDraft& draft, const ToolValues& over);

private:
    // What outlives a run: answers may arrive after the tool's owner let go of a run.
    struct State {
        std::vector<std::string> importNotes;
        std::optional<std::pair<HTTPDraft, std::vector<ToolBlock>>> lastResponse;
    };

    void send(const HTTPDraft& draft, std::vector<ToolBlock> notes, const RunContext& context, RunDone done);

    ToolDescriptor m_descriptor;
    HttpClient& m_web;
    Pasteboard& m_pasteboard;
    BackgroundWork& m_background;
    Scheduler& m_scheduler;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace nimbril
