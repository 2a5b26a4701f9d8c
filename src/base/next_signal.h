#pragma once

#include <QCoroFuture>
#include <QCoroTask>
#include <QPromise>

namespace lb {

/// Completes, from the event loop, after the signal has come or its sender has gone. A wait with `qCoro`
/// never ends in the second case, and the waiting coroutines are never freed.
template <class Sender, class Signal>
[[nodiscard]] QCoro::Task<> nextSignal(Sender* sender, Signal signal) {
    QPromise<void> promise;
    promise.start();
    const QObject listener;
    const auto finish = [&promise] { promise.finish(); };
    QObject::connect(sender, signal, &listener, finish);
    QObject::connect(sender, &QObject::destroyed, &listener, finish);
    QFuture<void> over = promise.future();
    co_await over;
}

} // namespace lb
