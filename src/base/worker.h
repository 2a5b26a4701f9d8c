#pragma once

#include <QCoroFuture>
#include <QCoroTask>
#include <QThreadPool>
#include <QtConcurrentRun>

#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <type_traits>

namespace lb {

/// A job begun on a worker, whose result the UI thread takes later: work that can run ahead of the
/// moment it is needed. Dropped before that, it forgets the result and lets the job end on its own.
template <class Result>
class BegunOnWorker {
public:
    template <class Job>
    explicit BegunOnWorker(Job job) {
        // Qt would wrap an exception in one of its own; a packaged task hands it back unchanged.
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(job));
        outcome = task->get_future();
        finished = QtConcurrent::run([task] { (*task)(); });
    }

    /// Completes on the UI thread with the job's result or its exception. Await it once.
    QCoro::Task<Result> result() {
        co_await finished;
        co_return outcome.get();
    }

    /// Whether the job has ended, so that `take` would not wait.
    [[nodiscard]] bool isDone() const { return finished.isFinished(); }

    /// The same for a step that cannot wait on the event loop: blocks until the job has ended, running it
    /// here if no worker has begun it yet. Take it once, in place of `result`.
    Result take() {
        finished.waitForFinished();
        return outcome.get();
    }

private:
    std::future<Result> outcome;
    QFuture<void> finished;
};

/// A job begun ahead for the whole process, which whoever needs its result first claims, from any thread:
/// the slot holds one job, and a claim empties it.
template <class Result>
class ClaimedOnce {
public:
    template <class Job>
    void begin(Job job) {
        auto begun = std::make_unique<BegunOnWorker<Result>>(std::move(job));
        const std::scoped_lock lock(mutex);
        held = std::move(begun);
    }

    /// The job begun, once; none when it was claimed already or never begun.
    [[nodiscard]] std::unique_ptr<BegunOnWorker<Result>> claim() {
        const std::scoped_lock lock(mutex);
        return std::move(held);
    }

private:
    std::mutex mutex;
    std::unique_ptr<BegunOnWorker<Result>> held;
};

/// Runs `job` on a worker thread and completes on the UI thread with its result or its exception.
/// The job owns everything it reads: values in, values out.
template <class Job>
[[nodiscard]] QCoro::Task<std::invoke_result_t<Job>> onWorker(Job job) {
    BegunOnWorker<std::invoke_result_t<Job>> begun(std::move(job));
    co_return co_await begun.result();
}

/// Hands `value` to a worker, which destroys it there: a value made of thousands of texts takes a millisecond
/// or two to free, which the UI thread then spends on frames. What it shares with values that stay is only
/// let go of; Qt counts those references across threads.
template <class Value>
void releaseOnWorker(Value value) {
    QThreadPool::globalInstance()->start(
        [held = std::move(value)]() mutable { const Value gone = std::move(held); });
}

/// For a worker: calls `job` with every index below `count`, helped by whichever other workers are free.
/// Returns when all calls have, and then throws what the first failed one threw.
void inParallel(qsizetype count, const std::function<void(qsizetype)>& job);

} // namespace lb
