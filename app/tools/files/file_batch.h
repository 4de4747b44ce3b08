#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/base/result.h"
#include "app/tools/files/file_tool_error.h"
#include "app/tools/notch_tool.h"

namespace nimbril {

// A file whose work failed, with the sentence that says why.
struct FileBatchFailure {
    std::filesystem::path file;
    std::string message;

    friend bool operator==(const FileBatchFailure&, const FileBatchFailure&) = default;
};

// The values of the files that worked and the failures of the others, both in file order.
template <typename T>
struct FileBatchResult {
    std::vector<T> values;
    std::vector<FileBatchFailure> failures;
    // The run was cancelled after the files of `values` were done: what they wrote stays, and the
    // report names it.
    bool cancelled = false;
};

// Walks a list of files strictly one after another on the caller's thread: reports "a.png · 2 of
// 5" with the share done before each file and 1.0 at the end, stops when the run is cancelled
// (before a file, or when a file's work answers with a cancellation: the batch then answers
// ToolError::cancelled() when no file was done yet, else what the earlier files gave, marked
// cancelled, as their outputs stay), and keeps going when a single file fails.
namespace FileBatch {

// Per-file progress, 0 to 1 within the file; callable from any thread.
using FileProgress = std::function<void(double)>;

template <typename T>
using Work = std::function<Result<T, FileWorkError>(const std::filesystem::path&)>;
template <typename T>
using WorkWithProgress = std::function<Result<T, FileWorkError>(const std::filesystem::path&, const FileProgress&)>;

// The file's name alone when there are fewer than two; else "name · 3 of 12" with the numbers in
// the person's locale.
std::string progressLabel(const std::filesystem::path& file, std::size_t index, std::size_t count);

// (index + share) / count within 0...1, a share that is negative or not a number counting 0.
double overallFraction(std::size_t index, std::size_t count, double share);

// The answer of a batch cancelled after the files of `result` were done.
template <typename T>
Result<FileBatchResult<T>, ToolError> cancelledAfter(FileBatchResult<T> result) {
    if (result.values.empty()) return ToolError::cancelled();
    result.cancelled = true;
    return result;
}

template <typename T>
Result<FileBatchResult<T>, ToolError> runEach(const std::vector<std::filesystem::path>& files,
                                              const RunContext& context, const WorkWithProgress<T>& work) {
    FileBatchResult<T> result;
    const std::size_t count = files.size();
    for (std::size_t index = 0; index < count; ++index) {
        if (context.cancel.isCancelled()) return cancelledAfter(std::move(result));
        const std::filesystem::path& file = files[index];
        const std::string label = progressLabel(file, index, count);
        context.report({overallFraction(index, count, 0), label});
        const FileProgress progress = [sink = context.progress, index, count, label](double share) {
            if (sink) sink({overallFraction(index, count, share), label});
        };
        Result<T, FileWorkError> outcome = work(file, progress);
        if (outcome.ok()) {
            result.values.push_back(std::move(outcome).value());
            continue;
        }
        if (isCancellation(outcome.error())) return cancelledAfter(std::move(result));
        result.failures.push_back({file, fileErrorMessage(outcome.error(), file, std::nullopt)});
    }
    context.report({1.0, std::nullopt});
    return result;
}

template <typename T>
Result<FileBatchResult<T>, ToolError> run(const std::vector<std::filesystem::path>& files, const RunContext& context,
                                          const Work<T>& work) {
    return runEach<T>(files, context,
                      [&work](const std::filesystem::path& file, const FileProgress&) { return work(file); });
}

}  // namespace FileBatch
}  // namespace nimbril
