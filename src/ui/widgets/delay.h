#pragma once

#include "base/clock.h"

#include <QQmlEngine>

namespace lb {

/// A view's one-shot timer. Unlike Qt Quick's, it runs on `Clock`.
class Delay : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    /// Replaces what was pending.
    Q_INVOKABLE void start(int milliseconds) {
        timer.once(Milliseconds(milliseconds), [this] { emit elapsed(); });
    }
    Q_INVOKABLE void stop() { timer.stop(); }

signals:
    void elapsed();

private:
    Timer timer;
};

} // namespace lb
