#pragma once

#include <QCoroFuture>
#include <QCoroTask>
#include <QtConcurrentRun>

#include <functional>
#include <future>
#include <memory>
#include <type_traits>

namespace lb {

/// Runs `job` on a worker thread and completes on the UI thread with its result or its exception.
/// The job owns everything it reads: values in, values out.
template <class Job>
[[nodiscard]] QCoro::Task<std::invoke_result_t<Job>> onWorker(Job job) {
    // Qt would wrap an exception in one of its own; a packaged task hands it back unchanged.
    const auto task = std::make_shared<std::packaged_task<std::invoke_result_t<Job>()>>(std::move(job));
    auto result = task->get_future();
    QFuture<void> finished = QtConcurrent::run([task] { (*task)(); });
    co_await finished;
    co_return result.get();
}

/// For a worker: calls `job` with every index below `count`, helped by whichever other workers are free.
/// Returns when all calls have, and then throws what the first failed one threw.
void inParallel(qsizetype count, const std::function<void(qsizetype)>& job);

} // namespace lb
