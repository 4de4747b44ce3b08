#include "cli/mcp_tools.h"

namespace nimbril::vesk {

const char* const kMcpInstructions =
    "Nimbril shows these in the notch of the person's computer, where they'll see them even when they're not "
    "watching this terminal.\n"
    "Use ask when you need their decision: before a risky or irreversible step, or when you're blocked. "
    "They answer with one click.\n"
    "Keep questions short and put the command or path in code.\n"
    "Use progress for work that takes minutes, and notify when it's finished or failed.";

namespace {

OrderedJson objectSchema(OrderedJson properties, OrderedJson required) {
    return OrderedJson{
        {"type", "object"},
        {"properties", std::move(properties)},
        {"required", std::move(required)},
        {"additionalProperties", false},
    };
}

OrderedJson annotations() {
    return OrderedJson{{"readOnlyHint", true}, {"destructiveHint", false}, {"openWorldHint", false}};
}

std::vector<ToolDeclaration> makeTools() {
    return {
        {"ask", "Ask in the notch",
         "Ask the person a question in the notch of their computer and wait for the answer. Use it before a risky or "
         "irreversible step, or when you're blocked on their decision. They answer with one click, or type a reply "
         "when allow_text is set. Keep the question to one short line and put the command or path it's about in "
         "code. No answer within the timeout usually means they're away from the computer.",
         askSchema(), askOutputSchema()},
        {"progress", "Show progress in the notch",
         "Show progress on a long task in the notch, for work that takes minutes. Call it again with the same task "
         "to update the step or fraction, and finish it with notify, naming the same task.",
         progressSchema(), std::nullopt},
        {"notify", "Notify in the notch",
         "Tell the person, in the notch, that something finished or failed. Name the task to finish one shown with "
         "progress. Use it for results worth a look when they come back, not for every step.",
         notifySchema(), std::nullopt},
    };
}

}  // namespace

OrderedJson askSchema() {
    OrderedJson properties = {
        {"question",
         {{"type", "string"},
          {"minLength", 1},
          {"description", "The question, one short line. Put any command or path in code, not here."}}},
        {"choices",
         {{"type", {"null", "array"}},
          {"items", {{"type", "string"}, {"minLength", 1}}},
          {"minItems", 1},
          {"maxItems", 4},
          {"description", "The buttons, up to 4, the first the one you'd expect. Yes and No by default."}}},
        {"code",
         {{"type", "string"},
          {"description", "The command or path the question is about, shown under it in code type."}}},
        {"allow_text",
         {{"type", "boolean"},
          {"description", "Let them type a reply too. With no choices, the reply field is the only button."}}},
        {"timeout_seconds",
         {{"type", "integer"},
          {"minimum", 10},
          {"maximum", 600},
          {"default", 300},
          {"description", "How long to wait for an answer, 10 to 600 seconds. 300 by default."}}},
    };
    return objectSchema(std::move(properties), {"question"});
}

OrderedJson askOutputSchema() {
    OrderedJson properties = {
        {"answer",
         {{"type", "string"},
          {"description", "The chosen button's words, or the typed reply. Empty when nobody answered."}}},
        {"choice_index",
         {{"type", "integer"},
          {"description", "Which choice they picked, from 0. -1 for a typed reply or no answer."}}},
        {"timed_out", {{"type", "boolean"}, {"description", "Nobody answered within the timeout."}}},
    };
    return objectSchema(std::move(properties), {"answer", "choice_index", "timed_out"});
}

OrderedJson progressSchema() {
    OrderedJson properties = {
        {"task",
         {{"type", "string"},
          {"minLength", 1},
          {"description", "What's being done, short: \"Run the migrations\". The same task again updates it."}}},
        {"step", {{"type", "string"}, {"description", "What's happening now: \"Applying 0003_users\"."}}},
        {"fraction",
         {{"type", {"null", "number"}},
          {"minimum", 0},
          {"maximum", 1},
          {"description", "How far along, from 0 to 1. Leave it out when that isn't known."}}},
    };
    return objectSchema(std::move(properties), {"task"});
}

OrderedJson notifySchema() {
    OrderedJson properties = {
        {"message",
         {{"type", "string"},
          {"minLength", 1},
          {"description", "What happened, one short line: \"Migrations applied\"."}}},
        {"outcome",
         {{"type", "string"},
          {"enum", {"success", "failure", "info"}},
          {"default", "success"},
          {"description", "success, failure or info. success by default."}}},
        {"task", {{"type", "string"}, {"description", "The task this finishes, named as it was in progress."}}},
    };
    return objectSchema(std::move(properties), {"message"});
}

const std::vector<ToolDeclaration>& agentTools() {
    static const std::vector<ToolDeclaration> tools = makeTools();
    return tools;
}

const ToolDeclaration* findAgentTool(const std::string& name) {
    for (const auto& tool : agentTools()) {
        if (tool.name == name) return &tool;
    }
    return nullptr;
}

OrderedJson toolsListResult() {
    OrderedJson tools = OrderedJson::array();
    for (const auto& tool : agentTools()) {
        OrderedJson entry = {
            {"name", tool.name},
            {"title", tool.title},
            {"description", tool.description},
            {"inputSchema", tool.inputSchema},
        };
        if (tool.outputSchema) entry["outputSchema"] = *tool.outputSchema;
        entry["annotations"] = annotations();
        tools.push_back(std::move(entry));
    }
    return OrderedJson{{"tools", std::move(tools)}};
}

}  // namespace nimbril::vesk
