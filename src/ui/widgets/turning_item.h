#pragma once

#include <QColor>
#include <QPointer>
#include <QQuickItem>

#include <vector>

namespace lb {

/// Turns its children round its middle, once a `period`, on the thread that draws (`MotionNode`), so that
/// the UI thread takes no part in the frames of the turn. The item's own `rotation`, `scale` and
/// `transform` are not used. It rests while not `running`, and while it or an item above it is hidden,
/// so that a still screen draws no frames.
///
/// A copy of the window that holds it may lift it out of its place (`LayerCopy`): it is then drawn over the
/// copy at the same place, and `tint` is the colour that lay over it there, for its children to mix into
/// theirs, so that the copy is not drawn again at each turn.
class TurningItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool running MEMBER running NOTIFY runningChanged)
    /// Milliseconds a turn.
    Q_PROPERTY(int period MEMBER period NOTIFY periodChanged)
    /// Transparent while it is in its place.
    Q_PROPERTY(QColor tint READ tint NOTIFY tintChanged)

public:
    explicit TurningItem(QQuickItem* parent = nullptr);
    ~TurningItem() override;
    TurningItem(const TurningItem&) = delete;
    TurningItem& operator=(const TurningItem&) = delete;

    [[nodiscard]] QColor tint() const { return liftedTint; }
    /// The item that it belongs in, lifted or not.
    [[nodiscard]] QQuickItem* place() const { return lifted ? home.get() : parentItem(); }
    /// Its corner in `place`.
    [[nodiscard]] QPointF turnsAt() const { return lifted ? placeAtHome : position(); }

    /// Those that turn now, shown, inside `ancestor`, in its place.
    [[nodiscard]] static std::vector<TurningItem*> turningWithin(const QQuickItem& ancestor);

    /// Whether it turns and would be shown in its place, lifted or not.
    [[nodiscard]] bool turnsShown() const;
    /// Drawn as a child of `over`, at the same place in the window, under `tint`; where `over` is in a window
    /// of its own, whose origin lies at `origin` in the window of its place, at the same place on the
    /// display.
    void lift(QQuickItem* over, QColor tint, QPointF origin = {});
    /// Back in its place, when that is still there.
    void putBack();
    /// Follows its place while lifted.
    void follow();

signals:
    void runningChanged();
    void periodChanged();
    void tintChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    bool running = false;
    int period = 1000;
    QColor liftedTint = Qt::transparent;
    bool lifted = false;
    /// Where it belongs while lifted.
    QPointer<QQuickItem> home;
    QPointF placeAtHome;
    QPointF liftedOrigin;
};

} // namespace lb
