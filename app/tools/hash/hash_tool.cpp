#include "app/tools/hash/hash_tool.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <system_error>
#include <utility>

#include "app/base/file_url.h"
#include "app/design/formatting.h"
#include "app/platform/background_work.h"

namespace nimbril {
namespace hash_tool_parts {
namespace {

// 0001-01-01T00:00:00Z: the modification time of a file whose time cannot be read.
constexpr double kDistantPast = -62135596800.0;

using Delivery = std::function<void(Result<Digests::Result, ToolError>)>;

std::string unreadable(const std::string& name) {
    return "Couldn’t read " + name + ". Check that it still exists and that you can open it.";
}

std::string decimal(double value) {
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string("0");
}

double modificationSeconds(const std::filesystem::path& path) {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(path, error);
    if (error) return kDistantPast;
    const auto system = std::chrono::file_clock::to_sys(written);
    return std::chrono::duration<double>(system.time_since_epoch()).count();
}

std::int64_t sizeOf(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > static_cast<std::uintmax_t>(INT64_MAX)) return 0;
    return static_cast<std::int64_t>(size);
}

// The last component of a file address, as the person knows the file.
std::string lastComponent(std::string_view address) {
    while (address.size() > 1 && address.back() == '/') address.remove_suffix(1);
    const std::size_t slash = address.rfind('/');
    return std::string(slash == std::string_view::npos ? address : address.substr(slash + 1));
}

ToolField codeField(const char* id, std::optional<std::string> placeholder) {
    ToolField field;
    field.id = id;
    field.kind = {ToolFieldKind::Code{}};
    field.placeholder = std::move(placeholder);
    return field;
}

}  // namespace
}  // namespace hash_tool_parts

namespace hash_tool_parts {

// One file read: the runs waiting for it, and its stop flag, set when another input replaces it.
// A run superseded by the next edit does not stop it: the next run for the same file joins it.
struct FileRead {
    struct Waiter {
        Delivery deliver;
    };

    std::string key;
    std::filesystem::path path;
    ToolCancelToken token;
    std::vector<Waiter> waiters;  // main thread only
};

}  // namespace hash_tool_parts

using hash_tool_parts::FileRead;

struct HashTool::State : std::enable_shared_from_this<HashTool::State> {
    explicit State(BackgroundWork& work) : background(work) {}

    BackgroundWork& background;
    FileDigester digester;
    std::optional<std::pair<std::string, Digests::Result>> cache;
    std::shared_ptr<FileRead> reading;

    void stopReading() {
        if (!reading) return;
        reading->token.cancel();
        reading.reset();
    }

    void digests(const std::filesystem::path& path, const std::string& key, hash_tool_parts::Delivery deliver) {
        if (cache && cache->first == key) return deliver(cache->second);
        if (reading && reading->key == key) return reading->waiters.push_back({std::move(deliver)});
        stopReading();
        auto read = std::make_shared<FileRead>();
        read->key = key;
        read->path = path;
        read->waiters.push_back({std::move(deliver)});
        reading = read;
        const Digests::CancelCheck stop = [token = read->token] { return token.isCancelled(); };
        background.run([weak = weak_from_this(), read, path, digester = digester, stop]() -> BackgroundWork::FollowUp {
            auto outcome = digester(path, kChunkSize, stop);
            return [weak, read, outcome = std::move(outcome)]() mutable {
                if (const auto state = weak.lock()) return state->finish(read, std::move(outcome));
                for (FileRead::Waiter& waiter : std::exchange(read->waiters, {}))
                    waiter.deliver(ToolError::cancelled());
            };
        });
    }

    void finish(const std::shared_ptr<FileRead>& read, Result<Digests::Result, Digests::FileError> outcome) {
        // Forgetting a finished read, even a failed one, lets the same file be read again when it
        // comes back.
        if (reading == read) reading.reset();
        std::vector<FileRead::Waiter> waiters = std::exchange(read->waiters, {});
        if (outcome.ok()) {
            cache.emplace(read->key, outcome.value());
            for (FileRead::Waiter& waiter : waiters) waiter.deliver(outcome.value());
            return;
        }
        if (outcome.error().kind == Digests::FileError::Kind::cancelled) {
            for (FileRead::Waiter& waiter : waiters) waiter.deliver(ToolError::cancelled());
            return;
        }
        const std::string message = hash_tool_parts::unreadable(read->path.filename().string());
        for (FileRead::Waiter& waiter : waiters) waiter.deliver(ToolError::failed(message));
    }
};

HashTool::HashTool(const Ports& ports)
    : m_descriptor(declaration()), m_state(std::make_shared<State>(ports.background)) {
    m_state->digester = ports.digester ? ports.digester : FileDigester(Digests::ofFile);
}

HashTool::~HashTool() {
    // A read nobody will look at stops at its next chunk.
    m_state->stopReading();
}

ToolDescriptor HashTool::declaration() {
    ToolDescriptor d;
    d.id = "tool.hash";
    d.title = "Hash";
    d.icon = "number";
    d.summary = "MD5, SHA-1, SHA-256 and SHA-512 of text or a file";
    d.category = ToolCategory::developer;
    d.live = true;
    d.remembersInputs = true;
    ToolField file;
    file.id = "file";
    file.kind = {ToolFieldKind::File{{"public.data"}, false}};
    d.fields = {hash_tool_parts::codeField("text", "Text to hash"), std::move(file),
                hash_tool_parts::codeField("expected", "Expected hash, to compare (optional)")};
    return d;
}

std::vector<ToolBlock> HashTool::blocks(const Digests::Result& digests, const std::string& source,
                                        std::string_view expected) {
    std::vector<ToolBlock> out;
    const std::string wanted = Digests::normalized(expected);
    if (!wanted.empty()) {
        std::optional<ToolBlock> comparison;
        if (const auto algorithm = digests.match(wanted)) {
            comparison = ToolBlock::status("Matches the " + std::string(Digests::title(*algorithm)), Tone::Positive);
        } else if (!std::all_of(wanted.begin(), wanted.end(),
                                [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); })) {
            comparison = ToolBlock::status("That doesn’t look like a hash: use its hex digits", Tone::Warning);
        } else {
            for (Digests::Algorithm algorithm : Digests::allAlgorithms) {
                if (wanted.size() != Digests::hexLength(algorithm)) continue;
                comparison =
                    ToolBlock::status("Doesn’t match the " + std::string(Digests::title(algorithm)), Tone::Critical);
                break;
            }
            if (!comparison) comparison = ToolBlock::status("Doesn’t match any of these", Tone::Critical);
        }
        out.push_back(std::move(*comparison));
    }
    out.push_back(ToolBlock{ToolBlock::Heading{source}});
    std::vector<ToolPair> rows;
    for (Digests::Algorithm algorithm : Digests::allAlgorithms)
        rows.push_back({std::string(Digests::title(algorithm)), digests.hex(algorithm)});
    out.push_back(ToolBlock{ToolBlock::CodeTable{std::move(rows)}});
    return out;
}

std::string HashTool::textSource(std::size_t bytes) {
    if (bytes == 1) return "1 byte of text";
    return Formatting::number(static_cast<double>(bytes), std::nullopt, 0, Formatting::Density::regular) +
           " bytes of text (UTF-8)";
}

bool HashTool::isReading() const { return m_state->reading != nullptr; }

void HashTool::run(const std::string& /*action*/, const ToolValues& values, const RunContext& context, RunDone done) {
    const std::string expected = values.text("expected").value_or("");
    const ToolValue* fileValue = values.find("file");
    const auto* files = fileValue ? fileValue->as<ToolValue::Files>() : nullptr;
    if (!files || files->urls.empty()) {
        m_state->stopReading();
        // Shared, not copied: a long paste is tens of megabytes.
        const ToolText text = values.sharedText("text").value_or(ToolText());
        if (text.empty()) return done(std::vector<ToolBlock>{});
        if (text.size() <= kTextHashedAtOnce) return done(blocks(Digests::of(text), textSource(text.size()), expected));
        // A long paste is hashed off the caller's thread, as a file is.
        m_state->background.run([text, expected, cancel = context.cancel,
                                 done = std::move(done)]() mutable -> BackgroundWork::FollowUp {
            if (cancel.isCancelled()) return [done = std::move(done)] { done(ToolError::cancelled()); };
            auto answer =
                std::make_shared<std::vector<ToolBlock>>(blocks(Digests::of(text), textSource(text.size()), expected));
            return [done = std::move(done), answer] { done(std::move(*answer)); };
        });
        return;
    }

    const std::string& address = files->urls.front();
    const std::optional<std::filesystem::path> path = localPathOf(address);
    if (!path) {
        m_state->stopReading();
        return done(ToolError::failed(hash_tool_parts::unreadable(hash_tool_parts::lastComponent(address))));
    }
    const std::int64_t size = hash_tool_parts::sizeOf(*path);
    const std::string key = path->string() + "|" + std::to_string(size) + "|" +
                            hash_tool_parts::decimal(hash_tool_parts::modificationSeconds(*path));
    const std::string source =
        path->filename().string() + " · " +
        Formatting::number(static_cast<double>(size), std::string("bytes"), std::nullopt, Formatting::Density::regular);
    m_state->digests(*path, key,
                     [done = std::move(done), source, expected](Result<Digests::Result, ToolError> digests) {
                         if (!digests.ok()) return done(digests.error());
                         done(blocks(digests.value(), source, expected));
                     });
}

}  // namespace nimbril
