#pragma once

#include <QSemaphore>
#include <QThreadPool>

#include <memory>

namespace lb::test {

/// Keeps every worker of a pool, the shared one unless told, busy for as long as it lives, so that work
/// begun meanwhile waits behind it: a read that a test must see still under way, however fast the machine.
class HeldWorkers {
public:
    explicit HeldWorkers(QThreadPool& pool = *QThreadPool::globalInstance()) : count(pool.maxThreadCount()) {
        for (int worker = 0; worker < count; ++worker)
            pool.start([held = released] { held->acquire(); });
    }
    ~HeldWorkers() { released->release(count); }
    HeldWorkers(const HeldWorkers&) = delete;
    HeldWorkers& operator=(const HeldWorkers&) = delete;

private:
    const int count;
    const std::shared_ptr<QSemaphore> released = std::make_shared<QSemaphore>();
};

} // namespace lb::test
