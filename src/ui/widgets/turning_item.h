#pragma once

#include <QQuickItem>

namespace lb {

/// Turns its children round its middle, once a `period`, on the thread that draws (`MotionNode`), so that
/// the UI thread takes no part in the frames of the turn. The item's own `rotation`, `scale` and
/// `transform` are not used. It rests while not `running`, and while it or an item above it is hidden,
/// so that a still screen draws no frames.
class TurningItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool running MEMBER running NOTIFY runningChanged)
    /// Milliseconds a turn.
    Q_PROPERTY(int period MEMBER period NOTIFY periodChanged)

public:
    explicit TurningItem(QQuickItem* parent = nullptr);

signals:
    void runningChanged();
    void periodChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    bool running = false;
    int period = 1000;
};

} // namespace lb
