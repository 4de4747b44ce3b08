#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "app/tools/files/file_batch.h"

namespace nimbril::FileBatch {

// Work on one file that answers later, through `done`, once, on the thread that started it.
template <typename T>
using AsyncWork = std::function<void(const std::filesystem::path&, const FileProgress&,
                                     std::function<void(Result<T, FileWorkError>)> done)>;
template <typename T>
using BatchDone = std::function<void(Result<FileBatchResult<T>, ToolError>)>;

namespace detail {

template <typename T>
struct LaterBatch {
    std::vector<std::filesystem::path> files;
    RunContext context;
    AsyncWork<T> work;
    BatchDone<T> done;
    FileBatchResult<T> result;
    std::size_t index = 0;
};

// The pending answer of the file in work holds the batch; nothing else does, so nothing is
// kept once the batch has answered.
template <typename T>
void nextFile(const std::shared_ptr<LaterBatch<T>>& batch) {
    const std::size_t count = batch->files.size();
    if (batch->context.cancel.isCancelled()) return batch->done(cancelledAfter(std::move(batch->result)));
    if (batch->index >= count) {
        batch->context.report({1.0, std::nullopt});
        return batch->done(std::move(batch->result));
    }
    const std::size_t index = batch->index;
    const std::filesystem::path file = batch->files[index];
    const std::string label = progressLabel(file, index, count);
    batch->context.report({overallFraction(index, count, 0), label});
    const FileProgress progress = [sink = batch->context.progress, index, count, label](double share) {
        if (sink) sink({overallFraction(index, count, share), label});
    };
    batch->work(file, progress, [batch, file](Result<T, FileWorkError> outcome) {
        if (outcome.ok()) {
            batch->result.values.push_back(std::move(outcome).value());
        } else if (isCancellation(outcome.error())) {
            return batch->done(cancelledAfter(std::move(batch->result)));
        } else {
            batch->result.failures.push_back({file, fileErrorMessage(outcome.error(), file, std::nullopt)});
        }
        ++batch->index;
        nextFile(batch);
    });
}

}  // namespace detail

// runEach for work that answers later (such as a child process): the same labels, shares,
// cancellation and failures, one file after another.
template <typename T>
void runEachLater(const std::vector<std::filesystem::path>& files, const RunContext& context, AsyncWork<T> work,
                  BatchDone<T> done) {
    detail::nextFile(std::make_shared<detail::LaterBatch<T>>(
        detail::LaterBatch<T>{files, context, std::move(work), std::move(done), {}, 0}));
}

}  // namespace nimbril::FileBatch
