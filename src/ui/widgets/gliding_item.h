#pragma once

#include <QQuickItem>

#include <chrono>

namespace lb {

/// Moves its children along its `span`, to `fraction` of it from where the item stands, and glides there
/// over `duration` each time `fraction` changes while `gliding`, on the thread that draws
/// (`MotionNode`), so that the UI thread takes no part in the frames of the glide. A change of `span`
/// applies at once, as a new size does. The item's own `rotation`, `scale` and `transform` are not used.
class GlidingItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(qreal fraction READ fraction WRITE setFraction NOTIFY fractionChanged)
    /// In pixels.
    Q_PROPERTY(qreal span MEMBER span NOTIFY spanChanged)
    /// Milliseconds a glide.
    Q_PROPERTY(int duration MEMBER duration NOTIFY durationChanged)
    Q_PROPERTY(bool gliding MEMBER gliding NOTIFY glidingChanged)

public:
    explicit GlidingItem(QQuickItem* parent = nullptr);

    [[nodiscard]] qreal fraction() const { return target; }
    void setFraction(qreal next);

    struct Glide {
        qreal from = 0;
        qreal to = 0;
        std::chrono::steady_clock::time_point start;
        std::chrono::milliseconds duration{0};

        /// Where it is shown at `now`: a linear glide, as Qt's own number animation makes by default.
        [[nodiscard]] qreal at(std::chrono::steady_clock::time_point now) const;
        [[nodiscard]] bool isOver(std::chrono::steady_clock::time_point now) const {
            return now - start >= duration;
        }
    };

signals:
    void fractionChanged();
    void spanChanged();
    void durationChanged();
    void glidingChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    qreal target = 0;
    qreal span = 0;
    int duration = 150;
    bool gliding = true;
    Glide glide;
};

} // namespace lb
