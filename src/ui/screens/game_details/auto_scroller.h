#pragma once

#include "base/clock.h"

#include <QQmlEngine>

namespace lb {

/// Paces a text that scrolls by itself: a pause, a slow creep, a hold at the end, and back to the top.
class AutoScroller : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// Where the view stands, and the furthest it can go; in pixels.
    Q_PROPERTY(qreal offset MEMBER offset NOTIFY offsetChanged)
    Q_PROPERTY(qreal range MEMBER range NOTIFY rangeChanged)
    Q_PROPERTY(bool running MEMBER running NOTIFY runningChanged)

public:
    explicit AutoScroller(QObject* parent = nullptr);

    /// From the top, for a new text.
    Q_INVOKABLE void restart();

signals:
    void scrollRequested(qreal position);
    void offsetChanged();
    void rangeChanged();
    void runningChanged();

private:
    void scheduleStart(Milliseconds wait);
    void tick();

    qreal offset = 0;
    qreal range = 0;
    bool running = false;
    Timer timer;
};

} // namespace lb
