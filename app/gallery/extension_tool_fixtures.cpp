#include "app/gallery/extension_tool_fixtures.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <ctime>
#include <mutex>

#include "app/base/file_bytes.h"
#include "app/tools/tool_coding.h"

namespace nimbril::ExtensionToolFixtures {
namespace {

constexpr const char* kFallback = R"([{"id":"lookup","title":"npm","icon":"shippingbox",
"summary":"Look up any package on npm","category":"developer",
"fields":[{"id":"name","type":"text","placeholder":"Package name"}],
"actions":[{"id":"lookup","title":"Look Up","role":"primary"}]}])";

std::optional<std::string> readFile(const std::filesystem::path& file) {
    auto bytes = readFileBytes(file, kMaxDocumentFileBytes);
    if (!bytes.ok()) return std::nullopt;
    return std::move(bytes).value();
}

// The tool decoder alone, for a run that loaded no reader.
std::vector<ToolDescriptor> decodedOnly(std::string_view json, std::string_view /*extensionID*/) {
    std::vector<ToolDescriptor> declared;
    const nlohmann::json list = nlohmann::json::parse(json, nullptr, false);
    if (!list.is_array()) return declared;
    for (const nlohmann::json& element : list)
        if (auto decoded = decodeToolDescriptor(element); decoded.ok()) declared.push_back(std::move(decoded).value());
    return declared;
}

std::mutex& loadedLock() {
    static std::mutex lock;
    return lock;
}
std::optional<std::vector<ToolDescriptor>>& loaded() {
    static std::optional<std::vector<ToolDescriptor>> tools;
    return tools;
}

// ISO 8601 in UTC without fractions: "2026-09-22T08:00:00Z".
std::string isoUTC(double moment) {
    if (!std::isfinite(moment) || std::fabs(moment) > 2.0e11) moment = 0;
    const std::time_t seconds = static_cast<std::time_t>(std::floor(moment));
    std::tm parts{};
    ::gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

}  // namespace

std::vector<ToolDescriptor> npmTools(const std::optional<std::filesystem::path>& resources, const ToolsReader& read) {
    if (resources)
        if (const auto json = readFile(*resources / "Extensions" / "npm" / "dist" / "tools.json")) {
            std::vector<ToolDescriptor> declared = read(*json, kExtensionID);
            if (!declared.empty()) return declared;
        }
    return read(kFallback, kExtensionID);
}

std::vector<ToolDescriptor> asGalleryTools(std::vector<ToolDescriptor> declared) {
    for (ToolDescriptor& tool : declared) tool.id = std::string(kExtensionID) + "/" + tool.id;
    return declared;
}

void load(const std::optional<std::filesystem::path>& resources, const ToolsReader& read) {
    std::vector<ToolDescriptor> tools = asGalleryTools(npmTools(resources, read));
    std::lock_guard guard(loadedLock());
    loaded() = std::move(tools);
}

std::vector<ToolDescriptor> tools() {
    {
        std::lock_guard guard(loadedLock());
        if (loaded()) return *loaded();
    }
    return asGalleryTools(npmTools(std::nullopt, decodedOnly));
}

std::vector<ToolBlock> blocks(std::string_view json, double now) {
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    VeskDecoderSettings settings;
    settings.now = now;
    if (!parsed.is_discarded())
        if (auto decoded = decodeToolBlocks(parsed, settings); decoded.ok()) return std::move(decoded).value();
    return {ToolBlock::status("Gallery fixture didn’t decode", Tone::Critical)};
}

std::vector<ToolBlock> express(double now) {
    return blocks(R"([{"type":"status","text":"express 5.2.1","tone":"neutral"},
{"type":"text","value":"Fast, unopinionated, minimalist web framework"},
{"type":"table","rows":[{"name":"Weekly downloads","value":{"type":"number","value":157687813}},
{"name":"Published","value":{"type":"date","value":")" +
                      isoUTC(now - 259200) + R"("}},
{"name":"License","value":"MIT"},
{"name":"Repository","value":"github.com/expressjs/express","url":"https://github.com/expressjs/express"},
{"name":"Homepage","value":"expressjs.com","url":"https://expressjs.com"},
{"name":"npm","value":"npmjs.com/package/express","url":"https://www.npmjs.com/package/express"}]}])",
                  now);
}

std::vector<ToolBlock> deprecated(double now) {
    return blocks(R"([{"type":"status","text":"request 2.88.2 is deprecated","tone":"warning"},
{"type":"text","value":"request has been deprecated, see https://github.com/request/request/issues/3142"},
{"type":"table","rows":[{"name":"Weekly downloads","value":{"type":"number","value":16092110}},
{"name":"License","value":"Apache-2.0"},
{"name":"Repository","value":"github.com/request/request","url":"https://github.com/request/request"},
{"name":"npm","value":"npmjs.com/package/request","url":"https://www.npmjs.com/package/request"}]}])",
                  now);
}

std::vector<ToolBlock> longScoped(double now) {
    return blocks(R"([{"type":"status","text":"@typescript-eslint/eslint-plugin 8.44.1","tone":"neutral"},
{"type":"text","value":"TypeScript plugin for ESLint: rules that understand your types, catch the bugs the compiler lets through, and keep a large codebase consistent without a style guide nobody reads."},
{"type":"table","rows":[{"name":"Weekly downloads","value":{"type":"number","value":48213377}},
{"name":"Published","value":{"type":"date","value":")" +
                      isoUTC(now - 93600) + R"("}},
{"name":"License","value":"MIT"},
{"name":"Repository","value":"github.com/typescript-eslint/typescript-eslint","url":"https://github.com/typescript-eslint/typescript-eslint/tree/main/packages/eslint-plugin"},
{"name":"Homepage","value":"typescript-eslint.io/packages/eslint-plugin","url":"https://typescript-eslint.io/packages/eslint-plugin"},
{"name":"npm","value":"npmjs.com/package/@typescript-eslint/eslint-plugin","url":"https://www.npmjs.com/package/@typescript-eslint/eslint-plugin"}]}])",
                  now);
}

std::vector<ToolBlock> notFound() {
    return {ToolBlock::status("No package named “expresjs”", Tone::Warning),
            ToolBlock{ToolBlock::Text{"Check the spelling. Names are exact, like react or @types/node."}}};
}

std::vector<ToolBlock> nothingTyped() {
    return {ToolBlock::status("Type a package name to look it up.", Tone::Warning)};
}

std::vector<ToolBlock> offline() {
    return {ToolBlock::status("Can’t reach npm. Check your connection and try again.", Tone::Critical)};
}

}  // namespace nimbril::ExtensionToolFixtures
