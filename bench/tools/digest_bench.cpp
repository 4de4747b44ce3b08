// The hash tool's one pass over a file, all four digests fed each 1 MiB chunk, beside the
// system's md5sum, sha1sum, sha256sum and sha512sum run one after another on the same file. The
// goal: the one pass within 1.1 times their summed time. The file (1 GiB unless
// NIMBRIL_DIGEST_BENCH_BYTES says otherwise) is made in the temporary folder, read once so both
// sides read from the page cache, and removed at the end.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/tools/hash/digests.h"

extern char** environ;

namespace {

constexpr std::size_t kChunk = 1048576;

std::uint64_t benchBytes() {
    const char* asked = std::getenv("NIMBRIL_DIGEST_BENCH_BYTES");
    std::uint64_t bytes = 1ULL << 30;
    if (asked) std::from_chars(asked, asked + std::strlen(asked), bytes);
    return bytes;
}

// A file of `bytes` pseudo-random bytes (xorshift: incompressible enough, fast to make).
std::filesystem::path makeFile(std::uint64_t bytes) {
    std::string pattern = (std::filesystem::temp_directory_path() / "nimbril-digest-bench-XXXXXX").string();
    const int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0) return {};
    std::vector<std::uint64_t> block(kChunk / sizeof(std::uint64_t));
    std::uint64_t state = 0x9E3779B97F4A7C15ULL;
    for (std::uint64_t written = 0; written < bytes;) {
        for (std::uint64_t& word : block) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            word = state;
        }
        const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, bytes - written));
        if (::write(descriptor, block.data(), size) != static_cast<ssize_t>(size)) break;
        written += size;
    }
    ::close(descriptor);
    return pattern;
}

// Runs `program file` with its output thrown away; true when it ends with status 0.
bool runQuietly(const char* program, const std::filesystem::path& file) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::string path = file.string();
    char* argv[] = {const_cast<char*>(program), path.data(), nullptr};
    pid_t child = 0;
    const int failed = ::posix_spawnp(&child, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return false;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void onePass(benchmark::State& state, const std::filesystem::path& file, std::uint64_t bytes) {
    for (auto _ : state) {
        auto digests = nimbril::Digests::ofFile(file, kChunk);
        if (!digests.ok()) state.SkipWithError("the file could not be read");
        benchmark::DoNotOptimize(digests);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void fourCommands(benchmark::State& state, const std::filesystem::path& file, std::uint64_t bytes) {
    for (auto _ : state) {
        for (const char* program : {"md5sum", "sha1sum", "sha256sum", "sha512sum"})
            if (!runQuietly(program, file)) state.SkipWithError(program);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

}  // namespace

int main(int argc, char** argv) {
    const std::uint64_t bytes = benchBytes();
    const std::filesystem::path file = makeFile(bytes);
    if (file.empty() || std::filesystem::file_size(file) != bytes) {
        std::fprintf(stderr, "digest_bench: could not make the %llu-byte file\n",
                     static_cast<unsigned long long>(bytes));
        if (!file.empty()) std::filesystem::remove(file);
        return 1;
    }
    // Into the page cache, so neither side pays for the disk.
    (void)nimbril::Digests::ofFile(file, kChunk);

    benchmark::RegisterBenchmark("digests/one_pass_md5_sha1_sha256_sha512", onePass, file, bytes)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
    benchmark::RegisterBenchmark("digests/md5sum_sha1sum_sha256sum_sha512sum", fourCommands, file, bytes)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(file);
    return 0;
}
