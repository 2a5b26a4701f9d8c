/*
 * Checks timers and delays under a frozen and a running clock, then the helpers that move work,
 * results, exceptions and destruction to pool threads.
 */
#include "base/error.h"
#include "base/worker.h"
#include "support/test_support.h"
#include <QThreadPool>

#include <mutex>

namespace lb::test {
namespace {

TEST(Clock, AdvancingRunsTimersInOrderAtTheirOwnTime) {
    const FrozenClock frozen;
    const Milliseconds start = Clock::now();
    QStringList events;
    const auto note = [&](const char* name) {
        events << name + QString::number((Clock::now() - start).count());
    };

    Timer repeating;
    auto single = std::make_unique<Timer>();
    repeating.every(80ms, [&] { note("tick"); });
    // The callback destroys its own timer and then still uses its captures, so the callable has to
    // outlive the Timer object.
    single->once(100ms, [&] {
        single.reset();
        note("once");
    });
    const QCoro::Task<> delay = Clock::delay(200ms);

    // One jump passes three due times, and each callback must read its own: 80, 100 and 160, not
    // 199. The delay of 200 ms is still one short.
    Clock::advance(199ms);
    EXPECT_THAT(events, testing::ElementsAre("tick80", "once100", "tick160"));
    EXPECT_FALSE(delay.isReady());
    Clock::advance(1ms);
    EXPECT_TRUE(delay.isReady());
}

TEST(Clock, TimersAlsoRunInRealTime) {
    const Milliseconds start = Clock::now();
    await(Clock::delay(20ms));
    EXPECT_GE(Clock::now() - start, 20ms);
}

TEST(Worker, HandsBackTheResultOrTheOriginalException) {
    EXPECT_NE(await(onWorker([] { return QThread::currentThread(); })), QThread::currentThread());
    EXPECT_THROW(await(onWorker([] { throw Error("no"); })), Error);
}

TEST(Worker, ReleasesAValueOnAWorker) {
    std::mutex mutex;
    QList<QThread*> destroyedOn;
    // A moved-from Noted holds null and records nothing, so the list names the threads where a
    // live value ended.
    struct Noted {
        Noted(std::mutex& mutex, QList<QThread*>& threads) : mutex(&mutex), threads(&threads) {}
        Noted(const Noted&) = default;
        Noted(Noted&& other) noexcept
            : mutex(std::exchange(other.mutex, nullptr)), threads(std::exchange(other.threads, nullptr)) {}
        ~Noted() {
            if (!threads)
                return;
            const std::scoped_lock lock(*mutex);
            threads->append(QThread::currentThread());
        }
        std::mutex* mutex;
        QList<QThread*>* threads;
    };

    releaseOnWorker(Noted(mutex, destroyedOn));
    // Without this wait the list could be read before the worker has filled it.
    QThreadPool::globalInstance()->waitForDone();
    const std::scoped_lock lock(mutex);
    ASSERT_FALSE(destroyedOn.isEmpty());
    for (QThread* thread : destroyedOn)
        EXPECT_NE(thread, QThread::currentThread());
}

} // namespace
} // namespace lb::test
